/*
 * Implements the parameter base class and its linear and exponential float kinds. Each setValue
 * maps the host's normalised value to a real value and passes both to storeValues, which packs
 * them into one 64-bit atomic word. getValues and loadReal read that word back whole, and every
 * getter and display method works from that read. The subclasses differ only in the mapping and
 * the display format. Their setRange keeps the stored normalised value and maps it again, so the
 * real value follows the new bounds.
 */
#include "vst/CVstParam.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

using Brivant::Basics::CClass;

// A lock-free atomic means loads and stores of the packed word take no lock that the audio thread
// could wait on.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "parameter values are shared with the audio thread");

namespace
{
// No class uses it; it only stands in the registry beside its siblings.
CClass& intParameterRecord()
{
    static CClass record("CVstParamInt", "CVstParam");
    return record;
}

const CClass& s_intRecord = intParameterRecord();
} // namespace

// ---------------------------------------------------------------------------------------------------------------

CVstParam::CVstParam(const char* name, const char* label) : m_values(0)
{
    copyText(m_name, name);
    copyText(m_label, label);
}

// The other's word is taken in one load, so the copy holds a pair from a single store even while
// the other is being written.
CVstParam::CVstParam(const CVstParam& other)
    : CCountedObject(other), m_values(other.m_values.load(std::memory_order_relaxed))
{
    std::memcpy(m_name, other.m_name, sizeof(m_name));
    std::memcpy(m_label, other.m_label, sizeof(m_label));
}

CVstParam& CVstParam::operator=(const CVstParam& other)
{
    if (this != &other)
    {
        CCountedObject::operator=(other);
        m_values.store(other.m_values.load(std::memory_order_relaxed), std::memory_order_relaxed);
        std::memcpy(m_name, other.m_name, sizeof(m_name));
        std::memcpy(m_label, other.m_label, sizeof(m_label));
    }
    return *this;
}

CVstParam::~CVstParam() = default;

void CVstParam::setValue(float normalised) { storeValues(normalised, normalised); }

float CVstParam::getNormalisedValue() const { return getValues().normalised; }

CVstParam::CValues CVstParam::getValues() const
{
    // One load yields both floats, and memcpy reinterprets the word's bytes without the aliasing
    // problems of a pointer cast.
    const std::uint64_t word = m_values.load(std::memory_order_relaxed);
    CValues values;
    std::memcpy(&values, &word, sizeof(values));
    return values;
}

void CVstParam::getName(char* text) const { copyText(text, m_name); }

void CVstParam::getDisplayText(char* text) const { formatMagnitude(loadReal(), text); }

void CVstParam::getLabel(char* text) const { copyText(text, m_label); }

float CVstParam::getRealValue() const { return loadReal(); }

// A real value of 2.5 gives 3, while -2.5 gives -2 because floor(-2.0) is -2.
int32_t CVstParam::getIntegerValue() const { return roundToInteger(loadReal()); }

void CVstParam::storeValues(float normalised, float real)
{
    static_assert(sizeof(CValues) == sizeof(std::uint64_t), "both values fit one atomic word");
    const CValues values = {normalised, real};
    std::uint64_t word = 0;
    std::memcpy(&word, &values, sizeof(word));
    m_values.store(word, std::memory_order_relaxed);
}

void CVstParam::setLabel(const char* label) { copyText(m_label, label); }

void CVstParam::formatMagnitude(float value, char* text)
{
    const double v = static_cast<double>(value);
    const float size = std::fabs(value);
    // Fewer decimals are shown as the magnitude grows: 56.789 shows as 56.79, 1234.56 as 1235, and
    // 2500000 under %g as 2.5e+06.
    if (size >= 1000000.0f)
        std::snprintf(text, kDisplaySize, "%g", v);
    else if (size >= 1000.0f)
        std::snprintf(text, kDisplaySize, "%.0f", v);
    else if (size >= 100.0f)
        std::snprintf(text, kDisplaySize, "%.1f", v);
    else if (size >= 10.0f)
        std::snprintf(text, kDisplaySize, "%.2f", v);
    else
        std::snprintf(text, kDisplaySize, "%.3f", v);
}

// Converting a float outside the int range is undefined, so saturate first.
int32_t CVstParam::roundToInteger(float value)
{
    // The sum is done in double, so 0.49999997f plus 0.5 stays below 1 and floors to 0; in single
    // precision the sum would round to 1.0.
    const double rounded = std::floor(static_cast<double>(value) + 0.5);
    if (std::isnan(rounded))
        return 0;
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

void CVstParam::copyText(char* destination, const char* source)
{
    size_t length = 0;
    if (source != nullptr)
    {
        // The loop stops at the terminator or after kTextSize - 1 characters, so a longer source
        // is cut: 30 characters keep the first 23.
        while (length < static_cast<size_t>(kTextSize - 1) && source[length] != 0)
            ++length;
        std::memcpy(destination, source, length);
    }
    destination[length] = 0;
}

// ---------------------------------------------------------------------------------------------------------------

CVstParamFloat::CVstParamFloat(const char* name, const char* label, float minimum, float maximum, float initial)
    : CVstParam(name, label), m_plusSign(false), m_minimum(minimum), m_maximum(maximum)
{
    // This inverts the linear map: a range of -12..12 with initial 0 gives width 24 and normalised
    // 0.5.
    const float width = maximum - minimum;
    setValue(width != 0.0f ? (initial - minimum) / width : 0.0f);
}

// real = min + (max - min) n, in single precision.
void CVstParamFloat::setValue(float normalised)
{
    // With minimum 20 and maximum 20000, n = 0.5 gives 20 + 19980 * 0.5 = 10010.
    storeValues(normalised, m_minimum + (m_maximum - m_minimum) * normalised);
}

// The built format: "%", "+" when flagged, then "g" from 100000 on, else 0 to 3 decimals by magnitude.
void CVstParamFloat::getDisplayText(char* text) const
{
    static const char* const kPlain[] = {"%.3f", "%.2f", "%.1f", "%.0f", "%g"};
    static const char* const kSigned[] = {"%+.3f", "%+.2f", "%+.1f", "%+.0f", "%+g"};
    const float value = loadReal();
    const float size = std::fabs(value);
    int format = 0;
    if (size >= 100000.0f)
        format = 4;
    else if (size >= 1000.0f)
        format = 3;
    else if (size >= 100.0f)
        format = 2;
    else if (size >= 10.0f)
        format = 1;
    // The value 123.456 takes %.1f and shows 123.5, or +123.5 with the flag; 250000 takes %g and
    // shows 250000.
    std::snprintf(text, kDisplaySize, m_plusSign ? kSigned[format] : kPlain[format], static_cast<double>(value));
}

void CVstParamFloat::setRange(float minimum, float maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // The normalised value stays where the host put it and only the real value is recomputed. A
    // value of 0.5 on 0..10 reads 5, and after setRange(0, 20) it reads 10.
    setValue(getNormalisedValue());
}

// ---------------------------------------------------------------------------------------------------------------

CVstParamFloatExp::CVstParamFloatExp(const char* name) : CVstParam(name, "ms"), m_minimum(1.0f), m_maximum(1000.0f)
{
    setValue(0.0f);
}

void CVstParamFloatExp::setValue(float normalised)
{
    const float lowest = std::log(m_minimum);
    const float highest = std::log(m_maximum);
    // With the range 1..1000, n = 0.5 gives exp(0.5 ln 1000), about 31.62. At the ends, or for n
    // outside 0..1, the result can fall outside the bounds, which the clamps below correct.
    float real = std::exp(lowest + (highest - lowest) * normalised);
    // Written so that NaN lands on the minimum.
    if (!(real >= m_minimum))
        real = m_minimum;
    if (real > m_maximum)
        real = m_maximum;
    storeValues(normalised, real);
}

void CVstParamFloatExp::getDisplayText(char* text) const { formatMagnitude(loadReal(), text); }

void CVstParamFloatExp::setRange(float minimum, float maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    setValue(getNormalisedValue());
}
