#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// A 128-bit identifier stored as four 32-bit words, the form sound events are known by at run time.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint32_t data2 = 0;
    std::uint32_t data3 = 0;
    std::uint32_t data4 = 0;

    // All four words zero: the id of nothing.
    bool IsNull() const { return data1 == 0 && data2 == 0 && data3 == 0 && data4 == 0; }
    // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", lower-case hex, for logs.
    std::string ToString() const;

    friend bool operator==(const Guid&, const Guid&) = default;
};

struct GuidHash {
    std::size_t operator()(const Guid& guid) const;
};

}  // namespace engine
