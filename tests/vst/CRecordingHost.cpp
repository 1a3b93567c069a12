/*
 * Implements a VST host callback for tests that records each call into the live CRecordingHost and
 * answers it from that host's public fields. The constructor stores the instance in a static
 * pointer and the destructor clears it, so a callback with no live host records nothing and
 * answers 0. Tests set the answer fields before the effect calls back and read `calls` or
 * `callsOf` afterwards.
 */
#include "CRecordingHost.hpp"

#include <cstring>

CRecordingHost* CRecordingHost::s_current = nullptr;

CRecordingHost::CRecordingHost()
{
    s_current = this;
}

CRecordingHost::~CRecordingHost()
{
    s_current = nullptr;
}

VstIntPtr VSTCALLBACK CRecordingHost::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                               void* ptr, float opt)
{
    CRecordingHost* host = s_current;
    if (host == nullptr)
        return 0;
    // The text is filled only for audioMasterCanDo, where ptr carries the capability name; every
    // other call keeps it empty.
    CCall call{opcode, index, value, opt, std::string()};
    if (opcode == audioMasterCanDo && ptr != nullptr)
        call.text = static_cast<const char*>(ptr);
    // Recorded before answering, so opcodes that fall through to 0 still show up in `calls`.
    host->calls.push_back(call);
    switch (opcode)
    {
    case audioMasterVersion:
        return host->versionAnswer;
    case audioMasterCanDo:
        return host->canDoYes.count(call.text) != 0 ? 1 : host->canDoNoAnswer;
    case audioMasterGetVendorString:
        // The effect's buffer must hold vendorText and its terminator, because the copy has no
        // length limit.
        std::strcpy(static_cast<char*>(ptr), host->vendorText.c_str());
        return 1;
    case audioMasterGetProductString:
        std::strcpy(static_cast<char*>(ptr), host->productText.c_str());
        return 1;
    case audioMasterGetVendorVersion:
        return host->vendorVersionAnswer;
    case audioMasterGetTime:
        return reinterpret_cast<VstIntPtr>(host->timeInfo);
    case audioMasterGetSampleRate:
        return 96000;
    case audioMasterGetBlockSize:
        return 64;
    case audioMasterAutomate:
        if (host->answerAutomate)
            host->answerAutomate(effect, index, opt);
        return 0;
    default:
        return 0;
    }
}

// Answers copies of the matching calls in the order they arrived.
std::vector<CRecordingHost::CCall> CRecordingHost::callsOf(VstInt32 opcode) const
{
    std::vector<CCall> found;
    for (const CCall& call : calls)
        if (call.opcode == opcode)
            found.push_back(call);
    return found;
}
