// Runs a test program on a Wine desktop of its own and ends with its exit status: programs run at once in one
// prefix then share no foreground window, focus or pointer position, which Wine keeps per desktop.
//
//   own_desktop.exe [--deadline SECONDS] <program> [arguments...]     the rest is handed on as it came
//
// Wine starts the program detached from this process, so a runner that kills this one (ctest at its time limit)
// would leave it running, holding the prefix's server. The program therefore runs in a job that ends with this
// process, and is ended at the deadline, which the runner sets below its own limit.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace
{
// The command line after its first word, quoted or not.
const wchar_t* afterFirstWord(const wchar_t* line)
{
    bool quoted = false;
    for (; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        quoted = *line == L'"' ? !quoted : quoted;
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

// A job whose programs end when its last handle closes, as this process's do however it ends.
HANDLE jobEndingWithThisProcess()
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr && !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)))
    {
        CloseHandle(job);
        job = nullptr;
    }
    return job;
}
} // namespace

int main()
{
    const wchar_t* line = afterFirstWord(GetCommandLineW());
    DWORD deadline = INFINITE;
    if (std::wcsncmp(line, L"--deadline ", 11) == 0)
    {
        wchar_t* end = nullptr;
        const unsigned long seconds = std::wcstoul(line + 11, &end, 10);
        if (end == line + 11 || seconds == 0 || seconds > 86400)
        {
            std::fprintf(stderr, "own_desktop: --deadline takes a number of seconds from 1 to 86400\n");
            return 125;
        }
        deadline = static_cast<DWORD>(seconds * 1000);
        line = afterFirstWord(line + 11);
    }
    std::wstring command = line;
    if (command.empty())
    {
        std::fprintf(stderr, "own_desktop: no program to run\n");
        return 125;
    }
    const HANDLE job = jobEndingWithThisProcess();
    if (job == nullptr)
    {
        std::fprintf(stderr, "own_desktop: cannot make a job for the program (error %lu)\n", GetLastError());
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
    // Started held, so it is in the job before it can start anything of its own.
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &process))
    {
        std::fprintf(stderr, "own_desktop: cannot start %ls (error %lu)\n", command.c_str(), GetLastError());
        CloseDesktop(desktop);
        return 126;
    }
    if (!AssignProcessToJobObject(job, process.hProcess))
    {
        std::fprintf(stderr, "own_desktop: cannot put %ls in a job (error %lu)\n", command.c_str(), GetLastError());
        TerminateProcess(process.hProcess, 125);
        return 125;
    }
    ResumeThread(process.hThread);
    DWORD status = 1;
    if (WaitForSingleObject(process.hProcess, deadline) == WAIT_TIMEOUT)
    {
        std::fprintf(stderr, "own_desktop: %ls still running after %lu s: ended\n", command.c_str(), deadline / 1000);
        std::fflush(stderr);
        TerminateJobObject(job, 124);
        WaitForSingleObject(process.hProcess, 10000);
        status = 124;
    }
    else
    {
        GetExitCodeProcess(process.hProcess, &status);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseDesktop(desktop);
    CloseHandle(job);
    return static_cast<int>(status);
}
