/*
 * Implements CString's storage and text operations. Most public methods run their body through
 * guarded, which turns anything thrown into a CException naming the method and its activity,
 * stacked on the inner failure's text. A nested call such as setString(const CString&) into
 * setString(const char*) therefore reports both layers. Text changes go through storeCharacters or
 * appendString, which build the new buffer in full before freeing the old one. m_length counts the
 * terminator, so the character loops stop at m_length - 1.
 */
#include "foundation/basics/CString.hpp"

#include "foundation/exceptions/CException.hpp"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace Brivant
{
namespace Basics
{
using Exceptions::CException;

namespace
{
// Sizes the buffers the number conversions print into. The longest float printed with "%.3f" or
// any long fits with room to spare.
constexpr long kNumberTextSize = 256;
// The byte count getString(char*) assumes the caller's buffer holds.
constexpr long kShortCopySize = 8;
// Handed to CPascalString with the text in getPascalString.
constexpr long kPascalBufferSize = 256;

// What a wrapped method reports when something below it fails.
struct SFailureTexts
{
    // Qualified name the rethrown CException carries as its function.
    const char* functionName;
    // Prefix put before the inner failure's reason.
    const char* activity;
    // Whole reason used when the failure was not a CException, whose content is then lost.
    const char* unknown;
};

// Joins literals at compile time, so "setString" becomes "Brivant::Basics::CString::setString" and
// the activity is wrapped into "Caught exception during ..., more below" followed by two newlines.
#define BRIVANT_STRING_METHOD(method, activity, unknown)                                                       \
    {"Brivant::Basics::CString::" method, "Caught exception during " activity ", more below\n\n", unknown}

const SFailureTexts kConstruction = BRIVANT_STRING_METHOD(
    "CString", "string construction", "Caught unknown exception during string construction");
const SFailureTexts kAssignment = BRIVANT_STRING_METHOD(
    "operator =", "string assignment", "Caught unknown exception during string assignment");
const SFailureTexts kAppendOperator = BRIVANT_STRING_METHOD(
    "operator +=", "string append", "Caught unknown exception during string append");
const SFailureTexts kEqualOperator = BRIVANT_STRING_METHOD(
    "operator ==", "string comparison", "Caught unknown exception during string comparison");
const SFailureTexts kNotEqualOperator = BRIVANT_STRING_METHOD(
    "operator !=", "string comparison", "Caught unknown exception during string comparison");
const SFailureTexts kIndexOperator = BRIVANT_STRING_METHOD(
    "operator []", "string indexing", "Caught unknown exception during string indexing");
const SFailureTexts kStoring = BRIVANT_STRING_METHOD(
    "setString", "string storing", "Caught unknown exception during string storing");
const SFailureTexts kFormatting = BRIVANT_STRING_METHOD(
    "setStringWithFormat", "string storing (printf)", "Caught unknown exception during string storing (printf)");
const SFailureTexts kAppending = BRIVANT_STRING_METHOD(
    "appendString", "string append", "Caught unknown exception during string append");
const SFailureTexts kGetting = BRIVANT_STRING_METHOD(
    "getString", "string get", "Caught unknown exception during string get");
const SFailureTexts kSubString = BRIVANT_STRING_METHOD(
    "getSubString", "sub string get", "Caught unknown exception during sub string get");
const SFailureTexts kWhiteSpace = BRIVANT_STRING_METHOD(
    "removeTrailingAndLeadingWhiteSpace", "white space removal",
    "Caught unknown exception during white space removal");
const SFailureTexts kLeadingWhiteSpace = BRIVANT_STRING_METHOD(
    "removeLeadingWhiteSpace", "leading white space removal",
    "Caught unknown exception during leading white space removal");
const SFailureTexts kTrailingWhiteSpace = BRIVANT_STRING_METHOD(
    "removeTrailingWhiteSpace", "trailing white space removal",
    "Caught unknown exception during trailing white space removal");
const SFailureTexts kLastCharacter = BRIVANT_STRING_METHOD(
    "removeLastCharacter", "removal of last character", "Caught unknown exception during removal of last character");
const SFailureTexts kCharWithString = BRIVANT_STRING_METHOD(
    "replaceCharWithString", "character replacement", "Caught unknown exception during character replacement");
const SFailureTexts kStringWithChar = BRIVANT_STRING_METHOD(
    "replaceStringWithChar", "character replacement", "Caught unknown exception during character replacement");
const SFailureTexts kEquals = BRIVANT_STRING_METHOD(
    "equals", "string comparison", "Caught unknown exception string comparison");
const SFailureTexts kEqualsIgnoringCase = BRIVANT_STRING_METHOD(
    "equalsIgnoringCase", "string comparison", "Caught unknown exception string comparison");
const SFailureTexts kFindSubString = BRIVANT_STRING_METHOD(
    "findSubString", "substring find", "Caught unknown exception substring find");
const SFailureTexts kDescription = BRIVANT_STRING_METHOD(
    "getObjectDescription", "get object description", "Caught unknown exception get object description");

#undef BRIVANT_STRING_METHOD

// Adds this method's layer on top of the inner failure, so the final text lists every layer down to the first.
[[noreturn]] void rethrowWithLayer(const SFailureTexts& texts, const CException& inner)
{
    // The reason built here is the activity text, then the inner reason, a blank line, and the
    // inner function name. Each layer adds its own line on top, so the outermost reason lists
    // every method from the top down to the one that first failed.
    CString reason(texts.activity);
    reason.appendString(inner.getErrorReason());
    reason.appendString("\n\n");
    reason.appendString(inner.getFunctionName());
    throw CException(reason, texts.functionName, true);
}

// Runs a method body, turning whatever it throws into a CException of this method.
template <class Body>
auto guarded(const SFailureTexts& texts, Body&& body) -> decltype(body())
{
    try
    {
        // The return type follows the body's, so both bool- and reference-returning bodies pass
        // their result through unchanged.
        return body();
    }
    catch (const CException& inner)
    {
        // rethrowWithLayer never returns, so this path needs no return value.
        rethrowWithLayer(texts, inner);
    }
    catch (...)
    {
        throw CException(texts.unknown, texts.functionName, true);
    }
}

// The trailing () zero-fills all 256 bytes before snprintf writes into them.
char* newNumberText() { return new char[kNumberTextSize](); }

// Ends the argument list however the formatting leaves.
struct SArgumentList
{
    SArgumentList() = default;
    SArgumentList(const SArgumentList&) = delete;
    SArgumentList& operator=(const SArgumentList&) = delete;
    // Runs on every exit from setStringWithFormat, including an exception from guarded, so
    // va_start is always matched by va_end.
    ~SArgumentList() { va_end(list); }

    va_list list;
};
} // namespace

CString::CString(const char* text) : m_text(nullptr), m_length(0)
{
    // The members start as null and 0, so the first storeCharacters has no old buffer to free.
    guarded(kConstruction, [&] { setString(text != nullptr ? text : " "); });
}

CString::CString(const CString& other) : CCountedObject(other), m_text(nullptr), m_length(0)
{
    guarded(kConstruction, [&] { setString(other); });
}

CString::~CString() { delete[] m_text; }

void CString::getObjectDescription(char* text, long size) const
{
    // Copies at most size - 1 characters into the caller's buffer.
    guarded(kDescription, [&] { getString(text, size); });
}

void CString::storeCharacters(const char* text, long count)
{
    // strnlen ends the copy at an embedded NUL. A count of 0 or less reads nothing from text and
    // stores the empty text.
    const long characters = count > 0 ? static_cast<long>(strnlen(text, static_cast<size_t>(count))) : 0;
    char* copy = new char[static_cast<size_t>(characters) + 1];
    std::memcpy(copy, text, static_cast<size_t>(characters));
    copy[characters] = '\0';

    // The old buffer is freed only after the copy is complete, so text may point into m_text, and
    // a failed new leaves the old text untouched.
    delete[] m_text;
    m_text = copy;
    // storeCharacters("abc", 2) stores "ab" with m_length 3.
    m_length = characters + 1;
}

CString& CString::operator=(bool value)
{
    // Goes through operator=(const char*), so it stores through setString like any text.
    guarded(kAssignment, [&] { *this = value ? "True" : "False"; });
    return *this;
}

CString& CString::operator=(long value)
{
    guarded(kAssignment, [&] {
        char work[kNumberTextSize];
        // On an integer, the precision of "%.3li" sets a minimum digit count, not decimals.
        std::snprintf(work, sizeof(work), "%.3li", value);
        *this = work;
    });
    return *this;
}

// Widened to long, so an int prints the same way a long does.
CString& CString::operator=(int value) { return *this = static_cast<long>(value); }

CString& CString::operator=(float value)
{
    guarded(kAssignment, [&] {
        char work[kNumberTextSize];
        std::snprintf(work, sizeof(work), "%.3f", static_cast<double>(value));
        *this = work;
    });
    return *this;
}

CString& CString::operator=(const char* text)
{
    guarded(kAssignment, [&] { setString(text); });
    return *this;
}

CString& CString::operator=(const CString* other)
{
    guarded(kAssignment, [&] {
        // An equal text is left as it is, with no new buffer.
        if (other != nullptr && *this != *other)
            setString(other->getString());
    });
    return *this;
}

CString& CString::operator=(const CString& other)
{
    // Self-assignment skips guarded and setString entirely.
    if (&other != this)
        guarded(kAssignment, [&] { setString(other); });
    return *this;
}

CString& CString::operator+=(const char* text)
{
    guarded(kAppendOperator, [&] { appendString(text); });
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    guarded(kAppendOperator, [&] { appendString(other); });
    return *this;
}

bool CString::operator==(const CString& other) const
{
    // Compares through the const char* overload, so it is a byte-exact strcmp.
    return guarded(kEqualOperator, [&] { return *this == other.getString(); });
}

// A null text is never equal, even to the empty string.
bool CString::operator==(const char* text) const { return text != nullptr && std::strcmp(m_text, text) == 0; }

bool CString::operator!=(const CString& other) const
{
    return guarded(kNotEqualOperator, [&] { return !(*this == other); });
}

bool CString::operator!=(const char* text) const
{
    return guarded(kNotEqualOperator, [&] { return !(*this == text); });
}

// m_length is 0 only before the first store.
bool CString::operator!() const { return m_length == 0; }

char CString::operator[](long index) const
{
    return guarded(kIndexOperator, [&] { return characterAt(index); });
}

CPascalString CString::getPascalString() const { return CPascalString(m_text, kPascalBufferSize); }

void CString::swapText(CString& other)
{
    // Swapping two pointers and two longs cannot throw.
    std::swap(m_text, other.m_text);
    std::swap(m_length, other.m_length);
}

void CString::setString(const CString& other)
{
    // Forwards to the const char* overload, so a failure carries two setString layers.
    guarded(kStoring, [&] { setString(other.getString()); });
}

void CString::setString(const char* text)
{
    guarded(kStoring, [&] {
        // A null text leaves the current text as it is.
        if (text != nullptr)
            storeCharacters(text, static_cast<long>(std::strlen(text)));
    });
}

void CString::setStringWithFormat(const char* format, ...)
{
    SArgumentList arguments;
    // Started after the holder exists, so its destructor ends the list on any exit.
    va_start(arguments.list, format);
    guarded(kFormatting, [&] {
        if (format == nullptr)
            return;
        va_list measuring;
        // vsnprintf consumes a va_list, so the measuring pass uses a copy and the original is left
        // for the real write.
        va_copy(measuring, arguments.list);
        const int characters = std::vsnprintf(nullptr, 0, format, measuring);
        va_end(measuring);
        // A negative count means formatting failed. The old text stays.
        if (characters < 0)
            return;
        const size_t size = static_cast<size_t>(characters) + 1;
        // Sized from the measured count plus the terminator, so the second pass is never cut
        // short.
        std::unique_ptr<char[]> work(new char[size]());
        std::vsnprintf(work.get(), size, format, arguments.list);
        setString(work.get());
    });
}

void CString::appendString(const CString& other)
{
    guarded(kAppending, [&] { appendString(other.getString()); });
}

void CString::appendString(const char* text)
{
    guarded(kAppending, [&] {
        if (text == nullptr)
            return;
        // For example "ab" (m_length 3) plus "cd" copies 2 and 2 characters into a new 5-byte
        // buffer, and m_length becomes 5.
        const size_t oldCharacters = static_cast<size_t>(m_length - 1);
        const size_t added = std::strlen(text);
        // text may be this string's own: it is read before the old buffer goes.
        char* joined = new char[oldCharacters + added + 1];
        std::memcpy(joined, m_text, oldCharacters);
        std::memcpy(joined + oldCharacters, text, added);
        joined[oldCharacters + added] = '\0';

        delete[] m_text;
        m_text = joined;
        m_length += static_cast<long>(added);
    });
}

void CString::appendString(char character)
{
    guarded(kAppending, [&] {
        // Wraps the character in a two-byte text so it takes the same path as any other append.
        const char text[2] = {character, '\0'};
        appendString(text);
    });
}

const char* CString::getString() const { return m_text; }

void CString::getString(char* buffer) const
{
    guarded(kGetting, [&] { getString(buffer, kShortCopySize); });
}

void CString::getString(char* buffer, long size) const
{
    // A null buffer or a size of 0 or less returns before memset touches anything.
    if (buffer == nullptr || size <= 0)
        return;
    std::memset(buffer, 0, static_cast<size_t>(size));
    // For "abc" (m_length 4), a size of 3 copies "ab" and a size of 10 copies all 3 characters.
    // memset has already supplied the NUL and the zero fill.
    const long copied = m_length <= size ? m_length - 1 : size - 1;
    std::memcpy(buffer, m_text, static_cast<size_t>(copied));
}

CString& CString::getSubString(CString& out, long start, long end) const
{
    return guarded(kSubString, [&]() -> CString& {
        // last clamps end to the final character's index, m_length - 2. For "abcdef" (m_length 7),
        // start 2 with end 4 gives "cde", and with end 6 or 7 gives "cdef".
        const long last = end < m_length - 2 ? end : m_length - 2;
        // An end of 7 still passes here because only end > m_length is refused. last < start
        // covers the empty source, where last is -1.
        if (start < 0 || end < start || end > m_length || last < start)
            out.storeCharacters("", 0);
        else
            out.storeCharacters(m_text + start, last - start + 1);
        return out;
    });
}

long CString::getNumberOfCharacters() const { return m_length; }

char CString::characterAt(long index) const { return index >= 0 && index < m_length ? m_text[index] : ' '; }

void CString::toUpperCase()
{
    // The unsigned char cast keeps negative chars out of toupper, which accepts only unsigned char
    // values or EOF.
    for (long i = 0; i < m_length - 1; ++i)
        m_text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_text[i])));
}

void CString::toLowerCase()
{
    for (long i = 0; i < m_length - 1; ++i)
        m_text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[i])));
}

void CString::removeTrailingAndLeadingWhiteSpace()
{
    // Both ends in one store, so a failure leaves the text as it was.
    guarded(kWhiteSpace, [&] {
        long first = 0;
        // end is one past the last kept character. "  ab " (m_length 6) moves first to 2 and end
        // to 4, and stores "ab".
        long end = m_length - 1;
        while (first < end && isWhiteSpace(m_text[first]))
            ++first;
        while (end > first && isWhiteSpace(m_text[end - 1]))
            --end;
        storeCharacters(m_text + first, end - first);
    });
}

void CString::removeLeadingWhiteSpace()
{
    guarded(kLeadingWhiteSpace, [&] {
        const long characters = m_length - 1;
        long first = 0;
        while (first < characters && isWhiteSpace(m_text[first]))
            ++first;
        // Text that is all white space gives first == characters and stores the empty text.
        storeCharacters(m_text + first, characters - first);
    });
}

void CString::removeTrailingWhiteSpace()
{
    guarded(kTrailingWhiteSpace, [&] {
        // Starts at the last character, m_length - 2. The empty text skips the loop.
        for (long i = m_length - 2; i >= 0; --i)
        {
            if (!isWhiteSpace(m_text[i]))
            {
                storeCharacters(m_text, i + 1);
                return;
            }
        }
    });
}

void CString::removeLastCharacter()
{
    guarded(kLastCharacter, [&] {
        // Only when at least one character precedes the terminator.
        if (m_length > 1)
            storeCharacters(m_text, m_length - 2);
    });
}

void CString::replaceCharWithChar(char from, char to)
{
    for (long i = 0; i < m_length - 1; ++i)
    {
        if (m_text[i] == from)
            m_text[i] = to;
    }
}

void CString::replaceCharWithString(char character, const CString& replacement)
{
    guarded(kCharWithString, [&] {
        // Builds the new text beside the old one, one character or replacement at a time. It is
        // stored at the end through operator=(const CString*), so a failed append leaves this
        // string unchanged.
        CString built("");
        for (long i = 0; i < m_length - 1; ++i)
        {
            if (m_text[i] == character)
                built.appendString(replacement);
            else
                built.appendString(m_text[i]);
        }
        *this = &built;
    });
}

void CString::replaceStringWithChar(char character, const CString& search)
{
    guarded(kStringWithChar, [&] {
        // The search text's character count, without its terminator.
        const long searched = search.getNumberOfCharacters() - 1;
        // Either would match again forever: nothing to find, or the result is the searched text itself.
        if (searched <= 0 || (searched == 1 && search.characterAt(0) == character))
            return;
        // search may be this string; the passes work on a copy that is stored once, when all are done.
        const CString pattern(search);
        // Works on a copy, so this string changes only in the final store.
        CString result(*this);
        // Each pass searches again from the start, so replacements can form new matches. "xxyy"
        // with search "xy" and character 'x' becomes "xxy", then "xx". Each pass either shortens
        // the text or removes one occurrence of a single searched character, so the loop ends.
        for (long at = result.findSubString(pattern); at >= 0; at = result.findSubString(pattern))
        {
            CString replaced("");
            // Assembled as the prefix before the match, the character, then everything after the
            // match.
            replaced.storeCharacters(result.m_text, at);
            replaced.appendString(character);
            replaced.appendString(result.m_text + at + searched);
            result.storeCharacters(replaced.m_text, replaced.m_length - 1);
        }
        // One store, with the length taken from the finished copy.
        storeCharacters(result.m_text, result.m_length - 1);
    });
}

bool CString::equals(const CString& other) const
{
    return guarded(kEquals, [&] { return equals(other.getString()); });
}

bool CString::equals(const char* text) const { return text != nullptr && std::strcmp(m_text, text) == 0; }

bool CString::equalsIgnoringCase(const CString& other) const
{
    return guarded(kEqualsIgnoringCase, [&] { return equalsIgnoringCase(other.getString()); });
}

// _stricmp compares without regard to letter case.
bool CString::equalsIgnoringCase(const char* text) const { return text != nullptr && _stricmp(m_text, text) == 0; }

long CString::findForward(char character) const
{
    // The bound m_length includes the terminator's index.
    for (long i = 0; i < m_length; ++i)
    {
        if (m_text[i] == character)
            return i;
    }
    return -1;
}

long CString::findBackwards(char character) const
{
    // Starts on the terminator, so NUL is found at m_length - 1.
    for (long i = m_length - 1; i >= 0; --i)
    {
        if (m_text[i] == character)
            return i;
    }
    return -1;
}

long CString::findSubString(const CString& other) const
{
    return guarded(kFindSubString, [&]() -> long {
        // wanted counts characters only. memcmp below therefore compares without the pattern's
        // NUL.
        const long wanted = other.getNumberOfCharacters() - 1;
        const char* pattern = other.getString();
        // The empty text matches its terminator against this one's, as a search for NUL does.
        if (wanted == 0)
            return m_length - 1;
        // at + wanted <= m_length - 1 keeps every comparison inside the text. Searching "cd" in
        // "abcd" tries 0, 1 and 2, and returns 2.
        for (long at = 0; at + wanted <= m_length - 1; ++at)
        {
            if (std::memcmp(m_text + at, pattern, static_cast<size_t>(wanted)) == 0)
                return at;
        }
        return -1;
    });
}

// Characters 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool CString::isWhiteSpace(char character) { return character == ' ' || (character >= 9 && character <= 13); }

bool CString::isAllWhiteSpace() const
{
    for (long i = 0; i < m_length - 1; ++i)
    {
        if (!isWhiteSpace(m_text[i]))
            return false;
    }
    return true;
}

// atof gives 0 for text that does not start with a number. atol and atoi below do the same.
double CString::toDouble(const char* text) { return text != nullptr ? std::atof(text) : 0.0; }
double CString::toDouble(const CString& text) { return toDouble(text.getString()); }
float CString::toFloat(const char* text) { return static_cast<float>(toDouble(text)); }
float CString::toFloat(const CString& text) { return toFloat(text.getString()); }
long CString::toLong(const char* text) { return text != nullptr ? std::atol(text) : 0; }
long CString::toLong(const CString& text) { return toLong(text.getString()); }
int CString::toInt(const char* text) { return text != nullptr ? std::atoi(text) : 0; }
int CString::toInt(const CString& text) { return toInt(text.getString()); }

CString CString::toString(double value)
{
    CString text("");
    // Formats through setStringWithFormat, so a failure there carries that method's layer.
    text.setStringWithFormat("%.3f", value);
    return text;
}

CString CString::toString(float value) { return toString(static_cast<double>(value)); }

CString CString::toString(int value)
{
    CString text("");
    // Here 3 is a field width, not a precision, so the sign counts toward it.
    text.setStringWithFormat("%03i", value);
    return text;
}

CString CString::toString(long value)
{
    CString text("");
    text.setStringWithFormat("%03li", value);
    return text;
}

char* CString::floatToText(float value)
{
    char* text = newNumberText();
    // snprintf is bounded by the buffer size and always NUL-terminates.
    std::snprintf(text, kNumberTextSize, "%.3f", static_cast<double>(value));
    return text;
}

char* CString::longToText(long value)
{
    char* text = newNumberText();
    std::snprintf(text, kNumberTextSize, "%.3li", value);
    return text;
}

// Widened to long, so an int prints the same way a long does.
char* CString::intToText(int value) { return longToText(value); }
} // namespace Basics
} // namespace Brivant
