#pragma once
// A fresh engine with the cross-promotion module and the engine types its
// presenters use, a throw-away persistent data folder, and the module's
// statics reset before and after. Scenes of presenters are written as JSON.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/media/MediaTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "services/crosspromo/CrossAdv.h"
#include "services/crosspromo/CrossAdvModule.h"
#include "services/crosspromo/CrossAdvSettings.h"
#include "tests/support/TempAssets.h"

namespace crosspromotest {

using TundrelSDK::CrossAdv::CrossAdv;
using TundrelSDK::CrossAdv::CrossAdvSettings;

class CrossAdvRig {
public:
    CrossAdvRig() {
        CrossAdv::ResetForTests();
        platform::Application::SetPersistentDataPath(data.str());
        platform::Application::SetIdentifier("com.morvane.runner");
        platform::Application::SetPlatform(platform::RuntimePlatform::Android);
        platform::Application::ClearOpenedUrls();
        assets.Resource("Materials/Promo", R"({ "type": "Material", "fields": {} })");
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        platform::RegisterRenderTypes(engine->registry());
        platform::RegisterUiTypes(engine->registry());
        platform::RegisterMediaTypes(engine->registry());
        TundrelSDK::CrossAdv::RegisterCrossAdvTypes(engine->registry());
        TundrelSDK::CrossAdv::RegisterCrossAdvHooks(*engine);
    }
    ~CrossAdvRig() {
        engine.reset();
        platform::Task::WaitForAllIdle(std::chrono::seconds(2));
        CrossAdv::ResetForTests();
        CrossAdvSettings::Reset();
    }
    CrossAdvRig(const CrossAdvRig&) = delete;
    CrossAdvRig& operator=(const CrossAdvRig&) = delete;

    // The first scene, empty: the module's hook runs before it and starts the fetch.
    bool Boot() { return engine->LoadEmptyScene("Boot"); }
    // Runs frames until the condition holds, crossing to the web workers with
    // short sleeps; false after about five seconds.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 2500 && !condition(); ++i) {
            engine->RunFrame();
            if (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    bool RunUntilFetched() {
        return RunUntil([] { return CrossAdv::fetchDone; });
    }
    bool Load(const std::string& name, const std::string& json) {
        assets.Scene(name, json);
        return engine->LoadScene(name);
    }
    std::filesystem::path ImageFolder() const { return data.path() / "TundrelCrossAdv" / "Image"; }
    std::filesystem::path VideoFolder() const { return data.path() / "TundrelCrossAdv" / "Video"; }

    platform::LogCapture log;
    testsupport::TempFolder data;
    testsupport::TempAssets assets;
    std::unique_ptr<platform::Engine> engine;
};

// One presenter object of each kind, as engine data. `id` and the next three
// ids are used by the UI image presenter's parts.
inline std::string ImageUIObjects(int id, const std::string& name) {
    const std::string i = std::to_string(id), icon = std::to_string(id + 1), install = std::to_string(id + 2),
                      title = std::to_string(id + 3);
    return R"({ "id": )" + i + R"(, "name": ")" + name + R"(", "components": [
        { "type": "CanvasGroup", "fields": {} }, { "type": "Button", "fields": {} },
        { "type": "CrossAdvImageUI", "fields": { "img_Target": { "ref": )" +
           icon +
           R"(, "component": "Image" },
          "txt_Button": { "ref": )" +
           install + R"(, "component": "TextLabel" },
          "txt_Name": { "ref": )" +
           title + R"(, "component": "TextLabel" } } } ] },
      { "id": )" +
           icon + R"(, "name": "Icon", "parent": )" + i +
           R"(, "components": [ { "type": "Image", "fields": {} } ] },
      { "id": )" +
           install + R"(, "name": "Install", "parent": )" + i +
           R"(, "components": [ { "type": "TextLabel", "fields": {} } ] },
      { "id": )" +
           title + R"(, "name": "Title", "parent": )" + i +
           R"(, "components": [ { "type": "TextLabel", "fields": {} } ] })";
}
inline std::string ImageMeshObject(int id, const std::string& name) {
    return R"({ "id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "components": [
        { "type": "MeshRenderer", "fields": { "sharedMaterial": { "asset": "Materials/Promo" } } },
        { "type": "CrossAdvImageMesh", "fields": {} } ] })";
}
inline std::string VideoUIObject(int id, const std::string& name) {
    return R"({ "id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "components": [
        { "type": "CanvasGroup", "fields": {} }, { "type": "Button", "fields": {} },
        { "type": "VideoPlayer", "fields": { "playOnAwake": false, "urlLength": 10 } },
        { "type": "CrossAdvVideoUI", "fields": {} } ] })";
}
inline std::string VideoMeshObject(int id, const std::string& name) {
    return R"({ "id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "components": [
        { "type": "VideoPlayer", "fields": { "playOnAwake": false, "urlLength": 10 } },
        { "type": "CrossAdvVideoMesh", "fields": {} } ] })";
}
inline std::string SceneOf(const std::string& objects) {
    return R"({ "objects": [ )" + objects + " ] }";
}

// The component of type T on the live object of that name.
template <class T>
T* Find(platform::Engine& engine, const std::string& name) {
    platform::SceneObject* o = engine.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace crosspromotest
