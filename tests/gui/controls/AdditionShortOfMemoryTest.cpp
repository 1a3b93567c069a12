// Every operation of the control library that adds in more than one step, played once for each allocation it makes
// with that allocation failing: nothing it made stays alive once its control is gone, and what can be seen of the
// control is as it was before the call or as a call that went through leaves it.
#include "gui/controls/CMenuBar.hpp"
#include "tests/foundation/basics/CAllocationFailure.hpp"
#include "tests/gui/controls/CMenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Brivant::GUI::Controls;
using namespace VolturaTests;
using Brivant::Basics::CString;
using Brivant::Basics::ICountedObject;

// A control made afresh for each try, the operation under test, and what can be seen of the control.
struct SSubject
{
    CControlBench bench;
    Brivant::Collections::TCountedPointerArray<ICountedObject> kept;
    std::function<void()> add;
    std::function<std::string()> state;

    template <class T> T* keep(T* object)
    {
        kept.addElement(object);
        return object;
    }
    // A control on the bench; the root holds it.
    template <class T> T* place(T* control)
    {
        bench.root().addControl(control);
        return control;
    }
};

std::string menuText(const CMenu& menu)
{
    std::string text;
    for (long index = 0; index < menu.getNumberOfMenuItems(); ++index)
    {
        const CMenuItem* item = menu.getMenuItem(index);
        text += item == nullptr ? " -"
                                : " " + std::string(item->getText().getString()) + "#" + std::to_string(item->getId());
        if (const auto* sub = dynamic_cast<const CSubMenuMenuItem*>(item))
            text += "{" + menuText(*sub->getSubMenu()) + " }";
    }
    return text;
}

struct SRow
{
    const char* operation;
    std::function<void(SSubject&)> make;
};

void PrintTo(const SRow& row, std::ostream* out) { *out << row.operation; }

const SRow kRows[] = {
    {"CMenu::addNoteValueMenus",
     [](SSubject& s)
     {
         CMenu* menu = s.keep(menuOf("a b"));
         menu->dereference();
         s.add = [menu] { CMenu::addNoteValueMenus(menu); };
         s.state = [menu] { return menuText(*menu); };
     }},
    {"CMenuBar::addMenu",
     [](SSubject& s)
     {
         auto* bar = s.place(new CMenuBar(&s.bench.root(), 1, CRect(0, 0, 300, 24), nullptr));
         bar->addMenu(CString("File"), new CMenu());
         s.add = [bar] {
             const CString title("Edit");
             bar->addMenu(title, new CMenu());
         };
         s.state = [bar]
         {
             std::string text = std::to_string(bar->getNumberOfTitles()) + " " + std::to_string(bar->getTotalWidth());
             for (long index = 0; index < 3; ++index)
                 text += " " + (bar->getTitleArea(index) ? rectText(*bar->getTitleArea(index)) : "-") +
                         (bar->getMenuWindow(index) ? "+" : "");
             return text;
         };
     }},
};

// Objects of every kind the operations make.
long alive()
{
    return Brivant::Basics::CCountedObject::classRecord().getInstanceCount() +
           CControl::classRecord().getInstanceCount() + CMenuWindow::classRecord().getInstanceCount();
}

// The allocations as runs: "7-59 66-118".
std::string runs(const std::vector<long>& allocations)
{
    std::string text;
    for (std::size_t first = 0, last = 0; first < allocations.size(); first = ++last)
    {
        while (last + 1 < allocations.size() && allocations[last + 1] == allocations[last] + 1)
            ++last;
        text += " " + std::to_string(allocations[first]);
        if (last > first)
            text += "-" + std::to_string(allocations[last]);
    }
    return text;
}

class AdditionShortOfMemory : public ::testing::TestWithParam<SRow>
{
};

TEST_P(AdditionShortOfMemory, leavesNothingBehindAndTheControlAsBeforeOrAfter)
{
    const SRow& row = GetParam();
    std::string before;
    std::string after;
    {
        SSubject reference;
        row.make(reference);
        before = reference.state();
        reference.add();
        after = reference.state();
    }
    ASSERT_NE(before, after);
    long baseline = alive();
    auto subject = std::make_unique<SSubject>();
    row.make(*subject);
    std::vector<long> leaving;
    std::vector<long> halfDone;
    const auto check = [&](long allocation)
    {
        const std::string state = subject->state();
        if (state != before && state != after)
            halfDone.push_back(allocation);
        subject.reset();
        if (alive() != baseline)
            leaving.push_back(allocation);
        baseline = alive();
        subject = std::make_unique<SSubject>();
        row.make(*subject);
    };
    EXPECT_NE(0, Brivant::Testing::CAllocationFailure::sweep([&] { subject->add(); }, check));
    EXPECT_EQ("", runs(leaving)) << "objects left alive";
    EXPECT_EQ("", runs(halfDone)) << "neither before nor after";
}

INSTANTIATE_TEST_SUITE_P(EveryAddition, AdditionShortOfMemory, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SRow>& info)
                         {
                             std::string name;
                             for (const char* c = info.param.operation; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });
} // namespace
