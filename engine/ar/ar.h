#pragma once
// Everything the AR image-tracking SDK offers to game code, content and tests.

#include "engine/ar/ArSystem.h"
#include "engine/ar/CameraBackground.h"
#include "engine/ar/CameraService.h"
#include "engine/ar/DeviceCamera.h"
#include "engine/ar/Error.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/ImageTrackable.h"
#include "engine/ar/ImageTracker.h"
#include "engine/ar/MarkerSource.h"
#include "engine/ar/Pose.h"
#include "engine/ar/ScriptedMarkerSource.h"
#include "engine/ar/TargetCollection.h"
#include "engine/ar/TestCameraService.h"
#include "engine/ar/TrackerSdk.h"
