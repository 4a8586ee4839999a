// Cameras: screen, viewport and world points and screen rays, perspective and orthographic.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
// Loads one perspective and one orthographic camera and converts points between screen, viewport
// and world, comparing by component within a small tolerance. The screen size must be set before
// converting, since pixels and aspect depend on it.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(CameraTest, ConvertsBetweenScreenAndWorldBothWays) {
    testsupport::TempAssets assets;
    assets.Scene("Cams", R"({ "objects": [
      { "id": 1, "name": "Main", "tag": "MainCamera", "transform": { "localPosition": [0, 10, -10], "localEulerAngles": [45, 0, 0] },
        "components": [ { "type": "Camera", "fields": { "fieldOfView": 60 } } ] },
      { "id": 2, "name": "Ortho", "transform": { "localPosition": [0, 0, -5] },
        "components": [ { "type": "Camera", "fields": { "orthographic": true, "orthographicSize": 8, "depth": 1 } } ] } ] })");
    Engine engine(EngineOptions{assets.root()});
    RegisterRenderTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Cams"));
    Screen::SetResolution(1080, 1920);
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject()->name(), "Main");
    EXPECT_EQ(Camera::allCameras().size(), 2u);

    // The point the camera looks at lands at the screen centre.
    Vector3 centre = main->WorldToScreenPoint({0, 0, 0});
    // The camera is 10 up and 10 back, pitched down 45 degrees, so the origin is sqrt(200) = 14.14
    // ahead. That depth is the z of a screen point.
    ExpectVec(centre, {540, 960, std::sqrt(200.0f)});
    ExpectVec(main->ScreenToWorldPoint(centre), {0, 0, 0});
    Vector3 p{3, 1, 2};
    ExpectVec(main->ScreenToWorldPoint(main->WorldToScreenPoint(p)), p);
    Ray ray = main->ScreenPointToRay({540, 960, 0});
    // Both sides are normalized, so only the direction is compared.
    ExpectVec(glm::normalize(ray.direction), glm::normalize(Vector3(0, -10, 10)));

    Camera* ortho = Camera::allCameras().back();
    // Orthographic: 16 units high, 9 wide on a 9:16 screen.
    ExpectVec(ortho->WorldToScreenPoint({4.5f, -8, 0}), {1080, 0, 5});
    // The z of 5 is the distance ahead of the camera: -5 + 5 = 0.
    ExpectVec(ortho->ViewportToWorldPoint({0.5f, 1, 5}), {0, 8, 0});
    Ray flat = ortho->ScreenPointToRay({0, 960, 0});
    ExpectVec(flat.direction, {0, 0, 1});
    // Orthographic rays run parallel, so the pixel shifts the origin instead of the direction: x =
    // 0 is the left edge, half of 9 units from the centre.
    ExpectVec(flat.origin, {-4.5f, 0, -5 + ortho->nearClipPlane});
}
