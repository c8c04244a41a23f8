// What the Win32 tests start: "quiet" prints its process id and then nothing; "tree FILE" starts
// "quiet" as its child and writes both ids into FILE; "waitfile FILE" ends once FILE exists.
// "desktop" holds the desktop open, so that under wine its process is not ended and started again
// between the test programs of a run. The others run until they are ended.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

[[noreturn]] void waitToBeEnded() {
    // Ending this process from outside is what the tests look at.
    for (;;)
        Sleep(INFINITE);
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"desktop") {
        GetDesktopWindow();
        waitToBeEnded();
    }
    if (mode == L"quiet") {
        std::printf("pid %lu\n", GetCurrentProcessId());
        std::fflush(stdout);
        waitToBeEnded();
    }
    if (mode == L"waitfile" && argc > 2) {
        // Ends by itself once the file exists.
        while (GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES)
            Sleep(20);
        return 0;
    }
    if (mode != L"tree" || argc < 3)
        return 2;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" quiet";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &child))
        return 3;
    // Written to a side file and renamed, so a reader never sees half of it.
    const std::wstring file = argv[2];
    const std::wstring part = file + L".part";
    FILE *out = _wfopen(part.c_str(), L"w");
    if (!out)
        return 4;
    std::fprintf(out, "%lu %lu\n", GetCurrentProcessId(), child.dwProcessId);
    std::fclose(out);
    MoveFileExW(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
    waitToBeEnded();
}
