/*
 * Reads and writes whole files in binary mode, so line endings stay untouched; a file that cannot
 * be opened reads as empty.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace support {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace support
