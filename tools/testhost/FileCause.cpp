/*
 * Looks up a path's attributes to name why opening it likely failed: a folder in its place, a
 * missing file when reading, or a read-only file or missing parent folder when writing; otherwise
 * it returns an empty string.
 */
#include "FileCause.hpp"

#include <windows.h>

std::string fileCause(const std::string& path, bool writing)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return "it is a folder";
    if (!writing)
        return attributes == INVALID_FILE_ATTRIBUTES ? "there is no such file" : "";
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? "it is read-only" : "";
    // A path with no separator, or one only at its start, has no folder to check, so no cause is
    // given.
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos || slash == 0)
        return "";
    const std::string folder = path.substr(0, slash);
    const DWORD folderAttributes = GetFileAttributesA(folder.c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES || (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return "there is no folder '" + folder + "'";
    return "";
}
