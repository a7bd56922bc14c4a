/*
 * Builds the picture entity of a found item and ties marker tracking to whether the screen is
 * enabled. SetItem makes a fresh picture each time, while Display and Hide switch only the
 * entity's active state, so callers set the item first and then display it.
 */
#include "game/ui/ItemCollectedScreen.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

void ItemCollectedScreen::Awake() {
    _trackerCanvas = GetComponent<TrackerCanvas>();
}

void ItemCollectedScreen::OnEnable() {
    if (_trackerCanvas) {
        _trackerCanvas->DisableTracking();
    }
}

void ItemCollectedScreen::OnDisable() {
    if (_trackerCanvas) {
        _trackerCanvas->EnableTracking();
    }
}

void ItemCollectedScreen::SetItem(Tarvix::Lumora::Item* item) {
    if (item == nullptr) {
        return;
    }
    DeleteItem();
    engine::Entity& picture = engine::Entity::Create(item->name);
    auto& rect = picture.AddComponent<engine::RectTransform>();
    picture.AddComponent<engine::CanvasRenderer>();
    auto& image = picture.AddComponent<engine::Image>();
    image.sprite = item->sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    // Parenting comes before the local values because those are relative to the parent. Anchors
    // from 0 to 1 on both axes make the picture follow the frame's size.
    rect.SetParent(_itemParent ? &_itemParent->transform() : nullptr, true);
    rect.SetLocalPosition({0, 0, 0});
    rect.SetLocalScale({1, 1, 1});
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    _itemEntity = &picture;
    _item = item;
}

void ItemCollectedScreen::DeleteItem() {
    if (_itemEntity) {
        engine::Destroy(_itemEntity);
    }
    // Cleared at once, so ItemEntity gives null and a second call has nothing to destroy.
    _itemEntity.Reset();
}

void ItemCollectedScreen::Display() {
    entity().SetActive(true);
}

void ItemCollectedScreen::Hide() {
    entity().SetActive(false);
}
