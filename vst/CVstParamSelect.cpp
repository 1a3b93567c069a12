/*
 * Implements a selector over fixed tables of up to kMaxOptions option texts and matching integer
 * values. setValue turns the normalised value into an index and stores it as the real value. The
 * index, real, integer, display text and selected value are all derived from that one stored
 * index. setOptions changes the count and then applies the normalised value again, so the index
 * moves inside the new count.
 */
#include "vst/CVstParamSelect.hpp"

#include <cmath>
#include <cstring>

using Brivant::Basics::CClass;

CVstParamSelect::CVstParamSelect(int32_t count, const char* name, const char* const* texts)
    : CVstParam(name, ""), m_count(clampCount(count)), m_texts(), m_values()
{
    // texts must hold at least count entries. Options past count stay empty because the arrays are
    // value-initialised.
    for (int32_t i = 0; i < m_count; ++i)
        copyText(m_texts[i], texts != nullptr ? texts[i] : nullptr);
}

CVstParamSelect::CVstParamSelect(const CVstParamSelect& other)
    : CVstParam(other), m_count(other.m_count)
{
    std::memcpy(m_texts, other.m_texts, sizeof(m_texts));
    std::memcpy(m_values, other.m_values, sizeof(m_values));
}

CVstParamSelect& CVstParamSelect::operator=(const CVstParamSelect& other)
{
    if (this != &other)
    {
        CVstParam::operator=(other);
        m_count = other.m_count;
        std::memcpy(m_texts, other.m_texts, sizeof(m_texts));
        std::memcpy(m_values, other.m_values, sizeof(m_values));
    }
    return *this;
}

// Clamps count * n in float before the conversion, so the index is in range from the one store on, and a
// NaN or huge value never reaches the (undefined) float-to-int conversion.
void CVstParamSelect::setValue(float normalised)
{
    const float last = static_cast<float>(m_count > 0 ? m_count - 1 : 0);
    // With count 4, n = 0.6 gives 2.4 and index 2, while n = 1 gives 4, which is cut to 3. A count
    // of 0 gives index 0.
    float position = static_cast<float>(m_count) * normalised;
    if (!(position >= 0.0f))
        position = 0.0f;
    if (position > last)
        position = last;
    storeValues(normalised, static_cast<float>(static_cast<int32_t>(position)));
}

float CVstParamSelect::getRealValue() const { return static_cast<float>(getSelectedIndex()); }

int32_t CVstParamSelect::getIntegerValue() const { return getSelectedIndex(); }

void CVstParamSelect::getDisplayText(char* text) const { copyText(text, m_texts[getSelectedIndex()]); }

void CVstParamSelect::setOptions(int32_t count, const char* const* texts)
{
    m_count = clampCount(count);
    for (int32_t i = 0; i < m_count; ++i)
        copyText(m_texts[i], texts != nullptr ? texts[i] : nullptr);
    setValue(getNormalisedValue());
}

void CVstParamSelect::setOptionText(int32_t index, const char* text)
{
    if (index >= 0 && index < kMaxOptions)
        copyText(m_texts[index], text);
}

void CVstParamSelect::setValues(int32_t count, const int32_t* values)
{
    if (values == nullptr)
        return;
    // Entries past kept keep their earlier values, and values must hold at least kept entries.
    const int32_t kept = clampCount(count);
    for (int32_t i = 0; i < kept; ++i)
        m_values[i] = values[i];
}

int32_t CVstParamSelect::getSelectedValue() const { return m_values[getSelectedIndex()]; }

int32_t CVstParamSelect::clampCount(int32_t count)
{
    return count < 0 ? 0 : (count > kMaxOptions ? kMaxOptions : count);
}
