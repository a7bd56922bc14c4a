#pragma once
// Shows the picture of the printed marker in the player's language; languages without a picture
// of their own show the English one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class MarkerScreen : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> marker;
    engine::Ref<engine::Sprite> fr;
    engine::Ref<engine::Sprite> eng;
    engine::Ref<engine::Sprite> de;
    engine::Ref<engine::Sprite> it;
    engine::Ref<engine::Sprite> ko;

  protected:
    void OnEnable() override;
};
