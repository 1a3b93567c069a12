/*
 * Loads a VST 2 plug-in DLL, calls its main export to get the AEffect record, and drives it:
 * opening it, setting rate and block size, selecting programs and processing audio in blocks. The
 * plug-in calls back through the static hostCallback. hostCallback finds the owning CTestHost in a
 * global map keyed by effect, or uses the host currently inside load. It then passes the call to
 * answer, which replies from the host's settings and logs the call. loadFailure explains a failed
 * LoadLibraryA by inspecting the file with CPeImage. Host settings and the call log are guarded by
 * m_mutex, and the registry by g_registryMutex.
 */
#include "CTestHost.hpp"

#include "CPeImage.hpp"
#include "FileCause.hpp"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace
{
// The signature of the plug-in's main export: it takes the host callback and returns the effect
// record.
typedef AEffect*(VSTCALLBACK* PluginEntryProc)(audioMasterCallback host);

// Plug-ins hand at least this much room for the vendor and product strings.
constexpr size_t kHostStringSize = 64;
// The texts returned for the vendor and product queries. The static_assert in answer keeps them
// within kHostStringSize.
const char kVendorString[] = "Voltura";
const char kProductString[] = "Test Host";
constexpr VstIntPtr kVendorVersion = 1000;

// The callback only receives an AEffect*, so every host registers the effect it owns. Calls made
// while main runs may come before the effect is known (audioMasterVersion even has a null effect);
// they belong to the host that is loading, and loads are serialised so there is only one.
std::mutex g_loadMutex;
std::mutex g_registryMutex;
// Maps each live effect to the host that loaded it. Entries are added in load and removed in
// forgetEffect.
std::map<const AEffect*, CTestHost*> g_hosts;
CTestHost* g_loadingHost = nullptr;

// Formats a Windows error code as "error N" followed by the system's text, with trailing line
// breaks and spaces cut off.
std::string systemErrorText(DWORD code)
{
    char buffer[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                  buffer, sizeof(buffer), nullptr);
    while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r' || buffer[length - 1] == ' '))
        buffer[--length] = '\0';
    std::string text = "error " + std::to_string(code);
    if (length > 0)
        text += ": " + std::string(buffer, length);
    // The system's texts name the file as an insert, which is not filled in here.
    const size_t insert = text.find("%1");
    // Only the first %1 is replaced.
    if (insert != std::string::npos)
        text.replace(insert, 2, "the file");
    return text;
}

// Why LoadLibraryA refused the file, from what the file shows where the system's code does not say it: no such
// file, not a Windows library, a library of the other width, or one whose own imports are missing.
std::string loadFailure(const std::string& path, DWORD code)
{
    const std::string prefix = "cannot load '" + path + "': ";
    // The checks go from the plainest cause to the most specific, and the first one that applies
    // is reported.
    const std::string cause = fileCause(path, false);
    if (!cause.empty())
        return prefix + cause;
    CPeImage image;
    std::string imageError;
    // read prefixes its message with the quoted path and "': ", so the text after the last such
    // separator is the parser's own reason.
    if (!image.read(path, imageError))
        return prefix + "it is not a Windows library (" + imageError.substr(imageError.rfind("': ") + 3) + ")";
    const bool host64 = sizeof(void*) == 8;
    if (image.is64Bit() != host64)
        return prefix + (host64 ? "it is a 32-bit plug-in, which a 64-bit host cannot load (the tools in build/win32 "
                                  "can)"
                                : "it is a 64-bit plug-in, which a 32-bit host cannot load (the tools in build/win64 "
                                  "can)");
    std::string missing;
    // ERROR_MOD_NOT_FOUND on an existing, well-formed library of the right width means a
    // dependency failed to load. So each import is tried on its own, and the ones that fail are
    // listed.
    if (code == ERROR_MOD_NOT_FOUND)
    {
        for (const std::string& import : image.imports())
        {
            HMODULE library = LoadLibraryA(import.c_str());
            if (library == nullptr)
                missing += (missing.empty() ? "" : ", ") + import;
            else
                FreeLibrary(library);
        }
    }
    if (!missing.empty())
        return prefix + "it needs " + missing + ", which cannot be loaded";
    // Any other case falls back to the system's text for the code.
    return prefix + systemErrorText(code);
}
} // namespace

// The default capabilities, answered with 1 for audioMasterCanDo; setCanDoTexts replaces the list.
CTestHost::CTestHost()
    : m_canDoTexts{"sendVstEvents",  "sendVstMidiEvent", "sendVstTimeInfo", "receiveVstEvents",
                   "receiveVstMidiEvent", "sizeWindow", "supplyIdle"}
{
}

CTestHost::~CTestHost()
{
    unload();
}

bool CTestHost::loadLibraryOnly(const std::string& path, std::string& error)
{
    // Any earlier plug-in is closed and freed first, and the call log is emptied, so calls made
    // while the new library loads start a fresh log.
    unload();
    clearCalls();
    const auto started = std::chrono::steady_clock::now();
    HMODULE module = LoadLibraryA(path.c_str());
    // GetLastError is read at once, before the clock call or anything else can change it.
    const DWORD code = module == nullptr ? GetLastError() : 0;
    // The load time is stored even when loading fails.
    m_librarySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (module == nullptr)
    {
        error = loadFailure(path, code);
        return false;
    }
    m_module = module;
    return true;
}

bool CTestHost::load(const std::string& path, std::string& error)
{
    // The entry timings are zeroed first, so a load that fails before main keeps no values from
    // the previous load.
    m_entrySeconds = 0.0;
    m_entryBegan = 0.0;
    m_entryEnded = 0.0;
    if (!loadLibraryOnly(path, error))
        return false;
    HMODULE module = static_cast<HMODULE>(m_module);
    // The hook receives the module after the DLL is loaded but before main runs.
    if (m_beforeEntry)
        m_beforeEntry(module);
    // Through the generic function pointer type, which converts to any other without a warning.
    const PluginEntryProc entry =
        reinterpret_cast<PluginEntryProc>(reinterpret_cast<void (*)()>(GetProcAddress(module, "main")));
    if (entry == nullptr)
    {
        error = "'" + path + "' has no export 'main'";
        unload();
        return false;
    }

    AEffect* effect = nullptr;
    {
        // g_loadMutex is held across the whole entry call, so only one host is the loading host at
        // a time. g_registryMutex is taken only briefly, because hostCallback locks it and main
        // may call back on this thread. Holding that non-recursive mutex across the call would
        // deadlock.
        std::lock_guard<std::mutex> loadLock(g_loadMutex);
        {
            std::lock_guard<std::mutex> lock(g_registryMutex);
            g_loadingHost = this;
        }
        const auto started = std::chrono::steady_clock::now();
        effect = entry(&CTestHost::hostCallback);
        const auto ended = std::chrono::steady_clock::now();
        m_entrySeconds = std::chrono::duration<double>(ended - started).count();
        // The start and end are also kept as seconds on the steady clock, so they can be compared
        // with other steady-clock readings.
        m_entryBegan = std::chrono::duration<double>(started.time_since_epoch()).count();
        m_entryEnded = std::chrono::duration<double>(ended.time_since_epoch()).count();
        std::lock_guard<std::mutex> lock(g_registryMutex);
        g_loadingHost = nullptr;
        // Only a record with the right magic is registered. From here on, callbacks find this host
        // through the map instead of g_loadingHost.
        if (effect != nullptr && effect->magic == kEffectMagic)
            g_hosts[effect] = this;
    }
    if (effect == nullptr)
    {
        error = "'main' of '" + path + "' returned no effect";
        // m_effect is still null here, so unload only frees the library.
        unload();
        return false;
    }
    if (effect->magic != kEffectMagic)
    {
        // Nothing about such a record can be trusted, not even its dispatcher, so it is not closed.
        error = "'main' of '" + path + "' returned a record without the effect magic";
        unload();
        return false;
    }
    m_effect = effect;
    return true;
}

void CTestHost::unload()
{
    if (m_effect != nullptr)
    {
        // dispatch unregisters the effect on effClose, but it returns early when the dispatcher is
        // null. Calling forgetEffect again clears m_effect in either case.
        dispatch(effClose);
        forgetEffect();
    }
    if (m_module != nullptr)
    {
        // The library is freed only after the effect has been closed, because the dispatcher's
        // code lives in it.
        FreeLibrary(static_cast<HMODULE>(m_module));
        m_module = nullptr;
    }
}

void CTestHost::forgetEffect()
{
    // Once the entry is erased under the registry lock, later callbacks from this effect find no
    // host and get 0.
    std::lock_guard<std::mutex> lock(g_registryMutex);
    g_hosts.erase(m_effect);
    m_effect = nullptr;
}

void CTestHost::setBeforeEntry(std::function<void(void*)> beforeEntry)
{
    m_beforeEntry = std::move(beforeEntry);
}

void CTestHost::setHostVersion(VstIntPtr version)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hostVersion = version;
}

void CTestHost::setCanDoTexts(std::vector<std::string> texts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_canDoTexts = std::move(texts);
}

std::vector<CTestHost::SHostCall> CTestHost::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void CTestHost::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

float CTestHost::sampleRate() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sampleRate;
}

VstInt32 CTestHost::blockSize() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blockSize;
}

VstIntPtr CTestHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    // Returns 0 without calling anything when there is no effect or no dispatcher.
    if (m_effect == nullptr || m_effect->dispatcher == nullptr)
        return 0;
    const VstIntPtr result = m_effect->dispatcher(m_effect, opcode, index, value, ptr, opt);
    // The effect is unregistered only after the dispatcher returns, so calls the plug-in makes
    // while closing still reach this host.
    if (opcode == effClose)
        forgetEffect();
    return result;
}

CTestHost::SStringReply CTestHost::queryString(VstInt32 opcode, VstInt32 index, size_t limit, VstIntPtr value)
{
    char buffer[kStringBufferSize];
    // The sentinel fill shows how far the plug-in wrote. length runs to the first zero byte, or
    // covers the whole buffer when no zero was written. terminatedWithin requires that zero to
    // come before limit: with limit 8, "Gain" gives length 4 and true, while eight characters and
    // a zero give length 8 and false.
    std::memset(buffer, kStringSentinel, sizeof(buffer));
    SStringReply reply;
    reply.result = dispatch(opcode, index, value, buffer, 0.0f);
    const char* terminator = static_cast<const char*>(std::memchr(buffer, 0, sizeof(buffer)));
    const size_t length = terminator != nullptr ? static_cast<size_t>(terminator - buffer) : sizeof(buffer);
    reply.text.assign(buffer, length);
    reply.terminatedWithin = terminator != nullptr && length < limit;
    return reply;
}

void CTestHost::start(float sampleRate, VstInt32 blockSize)
{
    {
        // Set first, so a plug-in asking the host during effOpen already gets the new values.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sampleRate = sampleRate;
        m_blockSize = blockSize;
    }
    // The order is open, then rate, then block size, then mains on, so the plug-in is configured
    // before it is switched on.
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
    dispatch(effMainsChanged, 0, 1);
}

void CTestHost::stop()
{
    // This only switches processing off; the effect stays open until unload.
    dispatch(effMainsChanged, 0, 0);
}

bool CTestHost::selectProgram(long program, std::string& error)
{
    // For example, with 3 programs, program 3 is refused with "its programs are 0 to 2".
    const VstInt32 programs = m_effect != nullptr ? m_effect->numPrograms : 0;
    if (program < 0 || program >= programs)
    {
        error = "the plug-in has no program " + std::to_string(program) + ": " +
                (programs <= 0   ? std::string("it has none")
                 : programs == 1 ? std::string("its only program is 0")
                                 : "its programs are 0 to " + std::to_string(programs - 1));
        return false;
    }
    dispatch(effSetProgram, 0, program);
    return true;
}

bool CTestHost::process(const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                        VstInt32 frames)
{
    // inputs must hold exactly one vector per plug-in input, each at least frames long. A frames
    // value of 0 is allowed.
    if (m_effect == nullptr || m_effect->processReplacing == nullptr || frames < 0 || m_effect->numInputs < 0 ||
        m_effect->numOutputs < 0 || inputs.size() != static_cast<size_t>(m_effect->numInputs))
        return false;
    const size_t length = static_cast<size_t>(frames);
    for (const auto& channel : inputs)
    {
        if (channel.size() < length)
            return false;
    }

    // The inputs are copied because processReplacing takes non-const pointers, so the plug-in
    // cannot change the caller's vectors. Samples past frames are ignored.
    std::vector<std::vector<float>> inputCopies(inputs.size());
    std::vector<float*> inputPointers;
    for (size_t channel = 0; channel < inputs.size(); ++channel)
    {
        inputCopies[channel].assign(inputs[channel].begin(), inputs[channel].begin() + frames);
        inputPointers.push_back(inputCopies[channel].data());
    }
    // The outputs are filled with quiet NaN, so any sample the plug-in leaves unwritten stands
    // out.
    outputs.assign(static_cast<size_t>(m_effect->numOutputs),
                   std::vector<float>(length, std::numeric_limits<float>::quiet_NaN()));
    std::vector<float*> outputPointers;
    for (auto& channel : outputs)
        outputPointers.push_back(channel.data());

    // Returning true only means the call was made, not that the plug-in wrote every output.
    m_effect->processReplacing(m_effect, inputPointers.data(), outputPointers.data(), frames);
    return true;
}

std::vector<std::vector<float>> CTestHost::render(const std::vector<std::vector<float>>& signal)
{
    // Returns an empty result when there is no effect, no signal, channels of unequal length, or
    // any block that fails.
    if (m_effect == nullptr || signal.empty() || m_effect->numInputs < 0 || m_effect->numOutputs < 0)
        return {};
    const size_t length = signal[0].size();
    for (const auto& channel : signal)
    {
        if (channel.size() != length)
            return {};
    }
    // Blocks use the size set by start, with a minimum of 1. For example, 1000 frames with block
    // size 256 run as blocks of 256, 256, 256 and 232.
    const size_t block = static_cast<size_t>(std::max<VstInt32>(1, blockSize()));

    std::vector<std::vector<float>> result(static_cast<size_t>(m_effect->numOutputs), std::vector<float>(length));
    std::vector<std::vector<float>> blockInputs(static_cast<size_t>(m_effect->numInputs));
    std::vector<std::vector<float>> blockOutputs;
    for (size_t position = 0; position < length; position += block)
    {
        const size_t frames = std::min(block, length - position);
        for (size_t channel = 0; channel < blockInputs.size(); ++channel)
        {
            // Signal channels are reused in turn when the plug-in has more inputs than the signal
            // has channels, so a mono signal feeds both inputs of a two-input plug-in.
            const std::vector<float>& source = signal[channel % signal.size()];
            blockInputs[channel].assign(source.begin() + static_cast<std::ptrdiff_t>(position),
                                        source.begin() + static_cast<std::ptrdiff_t>(position + frames));
        }
        if (!process(blockInputs, blockOutputs, static_cast<VstInt32>(frames)))
            return {};
        for (size_t channel = 0; channel < result.size(); ++channel)
            std::copy(blockOutputs[channel].begin(), blockOutputs[channel].end(),
                      result[channel].begin() + static_cast<std::ptrdiff_t>(position));
    }
    return result;
}

VstIntPtr VSTCALLBACK CTestHost::hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                              void* ptr, float opt)
{
    // The map lookup wins. Only an effect not yet registered falls back to the loading host, which
    // is how calls made during main, even with a null effect, get answered.
    CTestHost* host = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        const auto found = g_hosts.find(effect);
        host = found != g_hosts.end() ? found->second : g_loadingHost;
    }
    // A call from an effect no host owns (any more) gets the answer for "not supported".
    if (host == nullptr)
        return 0;
    // The registry lock is released before answer takes m_mutex, so the two are never held
    // together here.
    return host->answer(opcode, index, value, ptr, opt);
}

VstIntPtr CTestHost::answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    // m_mutex is held for the whole reply, so the settings read here and the logged call stay
    // consistent with setter calls from other threads.
    std::lock_guard<std::mutex> lock(m_mutex);
    SHostCall call{opcode, index, value, opt, std::string()};
    VstIntPtr result = 0;
    switch (opcode)
    {
    case audioMasterVersion:
        result = m_hostVersion;
        break;
    case audioMasterGetSampleRate:
        // The rate is truncated to an integer: 44100.0 gives 44100, and 22050.5 gives 22050.
        result = static_cast<VstIntPtr>(m_sampleRate);
        break;
    case audioMasterGetBlockSize:
        result = m_blockSize;
        break;
    case audioMasterCanDo:
        if (ptr != nullptr)
        {
            // Bounded, in case the plug-in passes an unterminated text.
            const char* text = static_cast<const char*>(ptr);
            // call.text holds the queried capability, which is compared exactly against the list.
            call.text.assign(text, strnlen(text, kStringBufferSize));
            result = std::find(m_canDoTexts.begin(), m_canDoTexts.end(), call.text) != m_canDoTexts.end() ? 1 : 0;
        }
        break;
    case audioMasterGetVendorString:
    case audioMasterGetProductString:
        if (ptr != nullptr)
        {
            call.text = opcode == audioMasterGetVendorString ? kVendorString : kProductString;
            static_assert(sizeof(kVendorString) <= kHostStringSize && sizeof(kProductString) <= kHostStringSize,
                          "host strings fit the plug-in's buffer");
            // The copy includes the terminating zero.
            std::memcpy(ptr, call.text.c_str(), call.text.size() + 1);
            result = 1;
        }
        break;
    case audioMasterGetVendorVersion:
        result = kVendorVersion;
        break;
    case audioMasterWantMidi:
    case audioMasterAutomate:
        result = 1;
        break;
    default:
        // audioMasterGetTime included: this host has no transport, so it answers null.
        result = 0;
        break;
    }
    // Every call is logged, whether handled or not. text is filled only for capability, vendor and
    // product queries.
    m_calls.push_back(call);
    return result;
}
