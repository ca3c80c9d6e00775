#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzzing {

// A scratch folder for the whole fuzzing process, made on first use and removed at exit. Harnesses write each
// input there, since the readers under test take file names.
const std::filesystem::path& Workspace();

// Writes the bytes to `relative` inside the workspace (folders made on the way); the full path.
std::string WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size);
std::string ReadFile(const std::string& path);

// Reports a broken invariant with the input's context and aborts, so the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

} // namespace fuzzing
