// Runs a test program on a Wine desktop of its own and ends with its exit status: programs run at once in one
// prefix then share no foreground window, focus or pointer position, which Wine keeps per desktop.
//
//   own_desktop.exe <program> [arguments...]     the rest of the command line is handed on as it came
#include <windows.h>

#include <cstdio>
#include <string>

namespace
{
// The command line after this program's own name, quoted or not.
const wchar_t* afterOwnName(const wchar_t* line)
{
    bool quoted = false;
    for (; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        quoted = *line == L'"' ? !quoted : quoted;
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}
} // namespace

int main()
{
    std::wstring command = afterOwnName(GetCommandLineW());
    if (command.empty())
    {
        std::fprintf(stderr, "own_desktop: no program to run\n");
        return 125;
    }
    // Named after this process, so no program running at the same time can be on it.
    const std::wstring name = L"voltura-test-" + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (desktop == nullptr)
    {
        std::fprintf(stderr, "own_desktop: cannot make a desktop (error %lu)\n", GetLastError());
        return 125;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.lpDesktop = const_cast<wchar_t*>(name.c_str());
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    {
        std::fprintf(stderr, "own_desktop: cannot start %ls (error %lu)\n", command.c_str(), GetLastError());
        CloseDesktop(desktop);
        return 126;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseDesktop(desktop);
    return static_cast<int>(status);
}
