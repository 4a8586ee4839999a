// The conversions a game makes between its cameras: a screen element's world
// position to a screen point with the UI camera, that screen point to a world
// point of the main camera at a depth, and a screen point to a ray.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(CameraConversionTest, AButtonOfACameraCanvasMapsToAWorldPointInFrontOfTheMainCamera) {
    Screen::SetResolution(1080, 1920);
    for (bool orthographicUi : {true, false}) {
        SCOPED_TRACE(orthographicUi);
        testsupport::TempAssets assets;
        assets.Scene("Game", std::string(R"({ "objects": [
          { "id": 1, "name": "Main", "tag": "MainCamera", "transform": { "localPosition": [0, 8, -12], "localEulerAngles": [30, 10, 0] },
            "components": [ { "type": "Camera", "fields": { "fieldOfView": 50 } } ] },
          { "id": 2, "name": "GUICamera", "transform": { "localPosition": [500, 0, 0] },
            "components": [ { "type": "Camera", "fields": { "orthographic": )") +
                                 (orthographicUi ? "true" : "false") +
                                 R"(, "orthographicSize": 9.6, "depth": 5 } } ] },
          { "id": 3, "name": "Hud", "components": [
              { "type": "RectTransform", "fields": {} },
              { "type": "Canvas", "fields": { "renderMode": "ScreenSpaceCamera", "planeDistance": 10,
                  "worldCamera": { "ref": 2, "component": "Camera" } } } ] },
          { "id": 4, "name": "CoinGift", "parent": 3, "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1],
                  "anchoredPosition": [-150, -300], "sizeDelta": [200, 200] } } ] } ] })");
        Engine engine(EngineOptions{assets.root()});
        RegisterUiTypes(engine.registry());
        ASSERT_TRUE(engine.LoadScene("Game"));
        Camera* ui = engine.Find("GUICamera")->GetComponent<Camera>();
        Camera* main = Camera::main();
        ASSERT_TRUE(ui && main);

        // The button's centre is 150 px left of and 300 px below the top-right corner.
        Vector3 button = engine.Find("CoinGift")->transform()->position();
        Vector3 screen = ui->WorldToScreenPoint(button);
        EXPECT_NEAR(screen.x, 930, 0.5f);
        EXPECT_NEAR(screen.y, 1620, 0.5f);
        EXPECT_NEAR(screen.z, 10, 1e-3f);

        // The same screen point, 5 units in front of the main camera.
        Vector3 world = main->ScreenToWorldPoint({screen.x, screen.y, 5});
        Vector3 local = main->transform()->InverseTransformPoint(world);
        EXPECT_NEAR(local.z, 5, 1e-3f);
        ExpectVec(main->WorldToScreenPoint(world), {screen.x, screen.y, 5});

        // The ray through it passes that point and starts on the near plane.
        Ray ray = main->ScreenPointToRay(screen);
        EXPECT_NEAR(main->transform()->InverseTransformPoint(ray.origin).z, main->nearClipPlane, 1e-3f);
        const Vector3 toWorld = world - ray.origin;
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toWorld), ray.direction)), 0, 1e-4f);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    }
}
