#pragma once
// Where the localization setting gets its data: a text provider (implemented
// by LocalizationTextProviderAsset), and sprite and texture providers that are
// declared for settings assets but have no implementation.

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/localization/LocalizationTypes.h"
#include "platform/core/Asset.h"
#include "platform/render/Texture.h"

namespace Morvane::LocalizationSystem {

using TextData = std::unordered_map<std::string, std::string>;

class LocalizationTextProvider : public platform::Asset {
public:
    // Key -> text of one group in one language. May throw on bad data (a
    // duplicate key); the caller logs it.
    virtual TextData LoadData(const LocalizationLanguage& language, const LocalizationGroup& group) = 0;
};

class LocalizationSpriteProvider : public platform::Asset {
public:
    using SpriteData = std::unordered_map<std::string, platform::Ref<platform::Sprite>>;
    virtual SpriteData LoadDataForEditor(const LocalizationLanguage& language,
                                         const LocalizationGroup& group) = 0;
    virtual bool SaveDataForEditor(const LocalizationLanguage& language, const LocalizationGroup& group,
                                   const SpriteData& data) = 0;
    virtual SpriteData LoadData(const LocalizationLanguage& language, const LocalizationGroup& group) = 0;
};

class LocalizationTextureProvider : public platform::Asset {
public:
    using TextureData = std::unordered_map<std::string, platform::Ref<platform::Texture>>;
    virtual TextureData LoadData(const LocalizationLanguage& language, const LocalizationGroup& group) = 0;
    virtual bool SaveData(const LocalizationLanguage& language, const LocalizationGroup& group,
                          const TextureData& data) = 0;
};

}  // namespace Morvane::LocalizationSystem
