#pragma once

#include <string>

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

// One tile of Detour navigation-mesh data, freed with Detour's allocator unless handed over.
class NavMeshData {
public:
    NavMeshData() = default;
    NavMeshData(unsigned char* data, int size) : data_(data), size_(size) {}
    ~NavMeshData();
    NavMeshData(NavMeshData&& other) noexcept;
    NavMeshData& operator=(NavMeshData&& other) noexcept;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    unsigned char* data() const { return data_; }
    int size() const { return size_; }
    bool empty() const { return data_ == nullptr; }
    // Gives up ownership (to a dtNavMesh that frees it).
    unsigned char* Release();

private:
    unsigned char* data_ = nullptr;
    int size_ = 0;
};

// Turns walkable ground and obstacles into navigation-mesh data with Recast: the ground is
// sampled into voxels, obstacles clear the voxels they stand on, the walkable area shrinks by
// the agent radius, and what is left becomes polygons.
class NavMeshBuilder {
public:
    struct Result {
        NavMeshData data;
        int polygonCount = 0;
        std::string error;  // empty on success; names the step that failed
    };

    // Every polygon of the result carries this flag: Detour's queries skip polygons whose
    // flags the filter does not include, and a polygon without flags is never found.
    static constexpr unsigned short kWalkableFlag = 0x01;

    static Result Build(const NavMeshSource& source, const NavMeshSettings& settings);
};

}  // namespace engine
