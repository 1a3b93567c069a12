// Why a file cannot be read or written, as far as the file system shows it, for messages that name the cause.
#pragma once

#include <string>

// "there is no such file", "it is a folder", or for writing "there is no folder '...'" and "it is read-only";
// "" where the file system shows nothing wrong.
std::string fileCause(const std::string& path, bool writing);
