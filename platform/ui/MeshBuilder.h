#pragma once
// The mesh a UI graphic builds: vertices (position, colour, UV) and triangles.
// Storage is kept between rebuilds, so a steady rebuild does not allocate.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

struct UIVertex {
    Vector3 position{0};
    Color color = Color::White();
    Vector4 uv0{0};
};

class MeshBuilder {
public:
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }
    void AddVert(const Vector3& position, const Color& color, const Vector4& uv0) {
        m_vertices.push_back({position, color, uv0});
    }
    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddTriangle(int i0, int i1, int i2) {
        m_indices.push_back(i0);
        m_indices.push_back(i1);
        m_indices.push_back(i2);
    }
    // Four vertices in order (bottom-left, top-left, top-right, bottom-right) and two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
        int start = currentVertCount();
        for (const UIVertex& v : quad) AddVert(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace platform
