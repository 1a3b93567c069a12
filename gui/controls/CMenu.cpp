/*
 * Keeps a menu's ordered list of counted items and its title, and refuses any sub-menu item whose
 * menu already reaches this one, so menus never form a ring. leadsTo walks the tree of sub-menus
 * depth first. addNoteValueMenus fills a menu with three sub-menus of note values and adds all
 * three or none.
 */
#include "gui/controls/CMenu.hpp"

#include "gui/controls/CMenuItem.hpp"
#include "gui/controls/CSubMenuMenuItem.hpp"

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CClass;
using ::Brivant::Basics::CString;

namespace
{
constexpr long kNoteValuesPerKind = 13;
const char* const kNoteValues[kNoteValuesPerKind] = {"64",  "32",  "16",  "8",    "4",    "2",   "1",
                                                     "1/2", "1/4", "1/8", "1/16", "1/32", "1/64"};
const char* const kNoteKinds[] = {"Straight", "Triplet", "Dotted"};
const char* const kNoteSuffixes[] = {"", "T", "D"};
} // namespace

CMenu::CMenu() : m_items(), m_title("Menu Title") {}

CMenu::~CMenu() = default;

void CMenu::addMenuItem(CMenuItem* item)
{
    if (item == nullptr)
    {
        return;
    }
    // The check runs before the item is stored, so a menu that would reach itself through any
    // depth of sub-menus is never added.
    const auto* subMenuItem = dynamic_cast<const CSubMenuMenuItem*>(item);
    if (subMenuItem != nullptr && subMenuItem->getSubMenu()->leadsTo(this))
    {
        // Refused, it is released as if taken and let go: an item handed over new goes, a held one stays.
        item->referenced();
        item->dereference();
        return;
    }
    m_items.addElement(item);
}

CMenuItem* CMenu::getMenuItem(long index) const { return m_items.getElementAt(index); }

long CMenu::getNumberOfMenuItems() const { return m_items.getArraySize(); }

void CMenu::removeMenuItem(long index)
{
    if (index < 0 || index >= m_items.getArraySize())
    {
        return;
    }
    m_items.removeElementAt(index);
    m_items.reorderArray(true);
}

// Unlike removeMenuItem, this neither checks the index nor reorders the array after the removal.
void CMenu::clearMenuItem(long index) { m_items.removeElementAt(index); }

void CMenu::clearMenu() { m_items.clearArray(); }

void CMenu::setMenuTitle(const CString& title) { m_title = title; }

const CString& CMenu::getMenuTitle() const { return m_title; }

void CMenu::addNoteValueMenus(CMenu* menu)
{
    if (menu == nullptr)
    {
        return;
    }
    // Each item is held here while it is filled, and the menu takes all three or none of them.
    Collections::TCountedPointerArray<CMenuItem> made;
    // Ids run from 0 to 38, 13 per kind. Kind 1 with value 8 gives "1/4" plus "T", so its text is
    // "1/4T" and its id is 13 + 8 = 21.
    long id = 0;
    for (long kind = 0; kind < 3; ++kind)
    {
        // The sub-menu headings carry id -1, so only the note values have ids of their own.
        auto* subMenuItem = new CSubMenuMenuItem(kNoteKinds[kind], -1);
        made.addElement(subMenuItem);
        for (long value = 0; value < kNoteValuesPerKind; ++value)
        {
            CString text(kNoteValues[value]);
            text += kNoteSuffixes[kind];
            subMenuItem->getSubMenu()->addMenuItem(new CMenuItem(text, id++, CMenuItem::kPlainItem, true));
        }
    }
    // If any append fails, the menu is cut back to this mark and the exception passes on, so the
    // menu keeps only the items it had before.
    const long mark = menu->m_items.getInsertIndex();
    try
    {
        for (long index = 0; index < made.getInsertIndex(); ++index)
        {
            menu->m_items.addElement(made.getElementAt(index));
        }
    }
    catch (...)
    {
        menu->m_items.takeBack(mark);
        throw;
    }
}

bool CMenu::leadsTo(const CMenu* target) const
{
    // A menu counts as leading to itself, so a sub-menu item that holds this very menu is refused.
    if (this == target)
    {
        return true;
    }
    // Rings are refused on addition, so this walk always ends.
    for (long index = 0; index < m_items.getArraySize(); ++index)
    {
        const auto* subMenuItem = dynamic_cast<const CSubMenuMenuItem*>(m_items.getElementAt(index));
        if (subMenuItem != nullptr && subMenuItem->getSubMenu()->leadsTo(target))
        {
            return true;
        }
    }
    return false;
}
} // namespace Controls
} // namespace GUI
} // namespace Brivant
