#pragma once
// The material of a rendered object by language: set when created and at every change of language
// while enabled. Enabling alone does not refresh it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedData.h"

class LocalizedMaterialWrapper : public engine::Behaviour {
  public:
    using LocalizationManager = Tarvix::Lumora::Tools::Localisation::LocalizationManager;
    using Lang = Tarvix::Lumora::Tools::Localisation::Lang;

    engine::Ref<Tarvix::Lumora::Tools::Localisation::Data::LocalizedMaterial> _material;

    engine::Renderer* Renderer() const { return _renderer.Get(); }

    // The renderer takes the material of the manager's current language.
    void UpdateMaterial(LocalizationManager& manager, Lang locale);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<LocalizationManager> _subscribed;
};
