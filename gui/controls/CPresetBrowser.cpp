/*
 * A panel that browses preset files: setLayout builds a tree view with two scroll bars, a
 * "Current" label and load and save buttons, and fills the tree from the preset folder. fillTree
 * reads the folder into a tree of file nodes, then builds the shown elements from it, keeping only
 * files the handler accepts. Selecting a row or using the load dialog hands a path to the
 * handler's loadPreset. The save dialog hands one to savePreset, and a successful save refreshes
 * the tree. Either success shows the file's name in the label. With no handler, loading and saving
 * do nothing.
 */
#include "gui/controls/CPresetBrowser.hpp"

#include "foundation/collections/TTreeNode.hpp"
#include "foundation/host/CFileInformation.hpp"
#include "foundation/host/CFileManager.hpp"
#include "gui/controls/CPresetBrowserLayout.hpp"
#include "gui/core/CActionEvent.hpp"
#include "gui/core/CSystemDialogs.hpp"
#include "gui/core/IImage.hpp"

#include <algorithm>
#include <initializer_list>

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CString;
using ::Brivant::Basics::CSystemString;
using ::Brivant::Basics::ICountedObject;
using ::Brivant::Collections::TAutomaticPointer;
using ::Brivant::Collections::TCountedObjectDeleter;
using ::Brivant::Collections::TCountedPointerArray;
using ::Brivant::Host::CFileInformation;
using ::Brivant::Host::CFileManager;
using ::Brivant::MathTools::CRect;
using Basics::CAlphaColour;
using Windowing::CSystemDialogs;

namespace
{
// A bar without a normal image set, or whose set has no thumb with a size, is this thick.
constexpr long kDefaultBarThickness = 15;

// The thickness comes from the normal thumb image: its width for a vertical bar, its height for a
// horizontal one. A thumb of 12 by 40 gives 12 and 40. Zero or no thumb falls back to the default.
long barThickness(const TAutomaticPointer<CScrollBarImages>& normalImages, bool vertical)
{
    const CScrollBarImages* images = normalImages.getPointer();
    const Graphics::IImage* thumb = images != nullptr ? images->getThumb() : nullptr;
    const long thickness = thumb == nullptr            ? 0
                           : vertical ? thumb->getImageArea().getWidth()
                                      : thumb->getImageArea().getHeight();
    return thickness > 0 ? thickness : kDefaultBarThickness;
}

// Windows file names ignore case, so "Bass.FXP" already ends with the extension "fxp".
bool endsWithIgnoringCase(const CString& text, const CString& ending)
{
    // The counts include one character more than the text, hence the subtraction. "Bass.FXP" and
    // ".fxp" give lengths 8 and 4, so characters 4 to 7 are compared.
    const long length = text.getNumberOfCharacters() - 1;
    const long endingLength = ending.getNumberOfCharacters() - 1;
    CString tail("");
    // An ending longer than the text fails here before any negative start is used.
    return endingLength <= length &&
           text.getSubString(tail, length - endingLength, length - 1).equalsIgnoringCase(ending);
}
} // namespace

// A null root gives the panel no parent window; the folder starts as all white space, which
// fillTree treats as no folder.
CPresetBrowser::CPresetBrowser(IControlRoot* root, long id, const CRect& area, IPresetFileHandler* handler)
    : CControlPanel(root != nullptr ? root->getParentWindow() : nullptr, root, id, area, nullptr), m_treeView(),
      m_verticalScrollBar(), m_horizontalScrollBar(), m_loadButton(), m_saveButton(), m_currentLabel(),
      m_handler(handler), m_presetFolder(" "), m_fileTree()
{
    setDefaultDrawing(true);
}

CPresetBrowser::~CPresetBrowser() = default;

void CPresetBrowser::setPresetHandler(IPresetFileHandler* handler) { m_handler = handler; }

void CPresetBrowser::setLayout(const CPresetBrowserLayout& layout)
{
    // The new children are made and the tree filled from the new folder before anything is shown; then they take
    // the old ones' places in one step, so that a browser that runs out of memory stays as it was. A second layout
    // replaces the first one's children instead of stacking a second set over them.
    CSystemString folder(layout.presetFolder);
    // Each new child sits in an automatic pointer until it is handed over, so a throw partway
    // through deletes the ones already made.
    TAutomaticPointer<CTextLabel> label;
    label.setPointer(new CTextLabel(this, -1, layout.labelArea, CString("Current: Default")));
    label.getPointer()->setTextColour(layout.textColour);
    label.getPointer()->setFont(layout.labelFont);
    TAutomaticPointer<CMomentaryButton> load;
    load.setPointer(new CMomentaryButton(this, kLoadButtonId, layout.loadButtonArea, this));
    load.getPointer()->setPrimaryImage(layout.loadImage);
    load.getPointer()->setDownImage(layout.loadDownImage);
    TAutomaticPointer<CMomentaryButton> save;
    save.setPointer(new CMomentaryButton(this, kSaveButtonId, layout.saveButtonArea, this));
    save.getPointer()->setPrimaryImage(layout.saveImage);
    save.getPointer()->setDownImage(layout.saveDownImage);

    const long barWidth = barThickness(layout.verticalNormalImages, true);
    const long barHeight = barThickness(layout.horizontalNormalImages, false);
    const long top = layout.headerSize.getHeight();
    // Example: a panel of 300 by 200 with a header 20 high and bars 15 thick gives a tree at (0,
    // 20) of 285 by 165. The vertical bar then stands at (285, 20), 15 by 165, and the horizontal
    // bar at (0, 185), 285 by 15. The max calls keep the sizes from going negative on a small
    // panel.
    const CRect treeArea(0, top, std::max(0L, getArea().getWidth() - barWidth),
                         std::max(0L, getArea().getHeight() - top - barHeight));
    TAutomaticPointer<CTreeView> treeView;
    treeView.setPointer(new CTreeView(this, kTreeViewId, treeArea, treeArea, this, this));
    CTreeView* tree = treeView.getPointer();
    const CRect verticalArea(treeArea.getRight(), treeArea.getTop(), barWidth, treeArea.getHeight());
    TAutomaticPointer<CScrollBar> vertical;
    vertical.setPointer(new CScrollBar(this, -1, verticalArea, verticalArea, tree));
    const CRect horizontalArea(treeArea.getLeft(), treeArea.getBottom(), treeArea.getWidth(), barHeight);
    TAutomaticPointer<CScrollBar> horizontal;
    horizontal.setPointer(new CScrollBar(this, -1, horizontalArea, horizontalArea, tree));
    for (CScrollBar* bar : {vertical.getPointer(), horizontal.getPointer()})
    {
        bar->setSliderColours(layout.scrollBarFrameColour, layout.scrollBarBackgroundColour,
                              layout.scrollBarHandleColour, layout.scrollBarOverColour, layout.scrollBarDownColour);
    }
    vertical.getPointer()->setScrollBarImageSets(layout.verticalNormalImages.getPointer(),
                                                 layout.verticalOverImages.getPointer(),
                                                 layout.verticalDownImages.getPointer());
    horizontal.getPointer()->setScrollBarImageSets(layout.horizontalNormalImages.getPointer(),
                                                   layout.horizontalOverImages.getPointer(),
                                                   layout.horizontalDownImages.getPointer());

    tree->setSingleClickSelect(false);
    // The tree drives both bars it was given; each bar was also made with the tree as its target.
    tree->verticalScrollBar.setPointer(vertical.getPointer());
    tree->horizontalScrollBar.setPointer(horizontal.getPointer());
    tree->setDefaultDrawing(true);
    tree->setDefaultControlColours(CAlphaColour::transparent(), getFrameColour());
    tree->setFont(layout.labelFont);
    tree->setTextColour(layout.textColour);
    TAutomaticPointer<TFileNode> files;
    fillTree(*tree, folder, files);

    // The new list keeps every control not made by an earlier layout. isChild still compares
    // against the old set here, so the old children are left out and replaced.
    TCountedPointerArray<IControl> children;
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        IControl* control = getControl(index, true);
        if (control != nullptr && !isChild(control))
            children.addElement(control);
    }
    for (IControl* child : std::initializer_list<IControl*>{tree, vertical.getPointer(), horizontal.getPointer(),
                                                            label.getPointer(), load.getPointer(), save.getPointer()})
        children.addElement(child);
    // One call swaps all children, so the panel is never shown with half the new set.
    replaceControls(children);
    m_treeView.setPointer(tree);
    m_verticalScrollBar.setPointer(vertical.getPointer());
    m_horizontalScrollBar.setPointer(horizontal.getPointer());
    m_currentLabel.setPointer(label.getPointer());
    m_loadButton.setPointer(load.getPointer());
    m_saveButton.setPointer(save.getPointer());
    // The new folder is taken only now, after everything that could fail has been made.
    m_presetFolder.swapText(folder);
    // The old children go before the folder tree their rows point into.
    children.clearArray();
    m_fileTree.setPointer(files.getPointer());
}

// Compares against the children the last layout made; before any layout all are null and only a
// null control would match, which the loop above skips.
bool CPresetBrowser::isChild(const IControl* control) const
{
    return control == m_treeView.getPointer() || control == m_verticalScrollBar.getPointer() ||
           control == m_horizontalScrollBar.getPointer() || control == m_currentLabel.getPointer() ||
           control == m_loadButton.getPointer() || control == m_saveButton.getPointer();
}

// Without a tree view nothing is built, and the folder tree is replaced with the empty pointer.
void CPresetBrowser::refreshTree()
{
    TAutomaticPointer<TFileNode> files;
    if (CTreeView* tree = m_treeView.getPointer())
        fillTree(*tree, m_presetFolder, files);
    // The elements point into the folder tree: it stays whole, parent links included, while they are shown.
    m_fileTree.setPointer(files.getPointer());
}

void CPresetBrowser::fillTree(CTreeView& tree, const CSystemString& folder, TAutomaticPointer<TFileNode>& files)
{
    // A fresh root each time, so the file nodes of an earlier fill are not reused by the new
    // elements.
    files.setPointer(new TFileNode(&TCountedObjectDeleter<CFileInformation>::sharedPolicy()));
    // An all-white-space folder, as before any layout, leaves the root without entries and the
    // tree empty.
    if (!folder.isAllWhiteSpace())
        CFileManager::buildDirectoryTree(*files.getPointer(), folder);
    const TAutomaticPointer<TElementNode> elements(
        new TElementNode(&TCountedObjectDeleter<CTreeViewNodeElement>::sharedPolicy()),
        &TCountedObjectDeleter<TElementNode>::sharedPolicy());
    TFileFilter keepFile;
    // Without a handler the filter stays empty as it is passed on.
    if (m_handler != nullptr)
        keepFile = [this](const CFileInformation& entry) { return m_handler->acceptsFile(entry.getFullPath()); };
    buildNodeTree(files.getPointer(), elements.getPointer(), keepFile);
    tree.setTree(elements.getPointer());
}

// A row without file information shows a single space; files show their name without the
// extension.
CString CPresetBrowser::getNodeText(const CTreeViewNodeElement& element)
{
    const CFileInformation* entry = getFileInformation(element);
    if (entry == nullptr)
        return CString(" ");
    CSystemString name(entry->getFileName());
    // A dot in a folder's name is no extension.
    if (!entry->isFolder())
        name.removeExtension();
    return name;
}

bool CPresetBrowser::isNodeExpandable(const CTreeViewNodeElement& element) { return isFileNodeExpandable(element); }

// Node requests are refused and clicks ignored: only a selection acts.
bool CPresetBrowser::handleNodeRequestA(const CTreeViewNodeElement& /*element*/, long /*request*/) { return false; }

bool CPresetBrowser::handleNodeRequestB(const CTreeViewNodeElement& /*element*/, long /*request*/,
                                        ICountedObject* /*data*/)
{
    return false;
}

void CPresetBrowser::handleNodeClicked(const CTreeViewNodeElement& /*element*/) {}

// The full path of the selected row goes to loadPreset, which reports a failure to the user.
void CPresetBrowser::handleNodeSelected(const CTreeViewNodeElement& element)
{
    const CFileInformation* entry = getFileInformation(element);
    if (m_handler != nullptr && entry != nullptr)
        loadPreset(CSystemString(entry->getFullPath()));
}

void CPresetBrowser::handleActionEvent(const Events::CActionEvent& event)
{
    const IControl* control = event.getControl();
    if (control == nullptr)
        return;
    // The control id alone tells the two buttons apart; other controls' actions are ignored.
    if (control->getControlId() == kLoadButtonId)
        loadFromDialog();
    else if (control->getControlId() == kSaveButtonId)
        saveFromDialog();
}

// The handler must be set: both callers check it first. Example: "*.fxp" has a count of 6, so
// characters 2 to 4 leave "fxp". An extension without "*." is kept as the handler gave it.
void CPresetBrowser::getFileTypes(CString& extension, CString& description) const
{
    extension = " ";
    description = " ";
    m_handler->getFileTypes(extension, description);
    // The dialogs put "*." in front themselves, and a saved file gets the bare extension.
    if (extension.characterAt(0) == '*' && extension.characterAt(1) == '.')
        extension.getSubString(extension, 2, extension.getNumberOfCharacters() - 2);
}

void CPresetBrowser::loadFromDialog()
{
    if (m_handler == nullptr)
        return;
    CString extension(" ");
    CString description(" ");
    getFileTypes(extension, description);
    CSystemString path(" ");
    // The dialog opens in the preset folder; a cancelled dialog loads nothing.
    if (CSystemDialogs::getOpenFileName(m_presetFolder, path, CString("Load Preset"), description, extension))
        loadPreset(path);
}

void CPresetBrowser::saveFromDialog()
{
    if (m_handler == nullptr)
        return;
    CString extension(" ");
    CString description(" ");
    getFileTypes(extension, description);
    CSystemString path(" ");
    if (!CSystemDialogs::getSaveFileName(m_presetFolder, path, CString("Save Preset"), description, extension))
        return;
    // The name may be typed without the extension; the file it would overwrite is the one with it.
    CString ending(".");
    // With extension "fxp" the ending is ".fxp": a typed "Bass" becomes "Bass.fxp", while
    // "Bass.FXP" is kept as typed.
    ending += extension;
    if (!extension.isAllWhiteSpace() && !endsWithIgnoringCase(path, ending))
        path.setExtension(extension, false);
    // The overwrite question comes after the extension is added, so it is asked about the file
    // that would really be written; declining saves nothing.
    if (CFileManager::fileExists(path) &&
        !CSystemDialogs::askQuestion(CString("This file already exists, do you want to overwrite?"),
                                     CString("Overwrite")))
        return;
    // On failure the user is told, and the tree and label stay as they were.
    if (!m_handler->savePreset(path))
    {
        CSystemDialogs::notifyUser(CString("Failed to save preset"), CString("Error!"), false);
        return;
    }
    // The tree is filled again so the new file appears among the rows.
    refreshTree();
    showCurrent(path);
}

void CPresetBrowser::loadPreset(const CSystemString& path)
{
    // The label changes only when the handler reports success.
    if (m_handler->loadPreset(path))
        showCurrent(path);
    else
        CSystemDialogs::notifyUser(CString("Failed to load preset"), CString("Error!"), false);
}

void CPresetBrowser::showCurrent(const CSystemString& path)
{
    CString fileName("");
    path.getFileName(fileName);
    // A name with at least one character is used, otherwise the whole path. For a path ending in
    // "Bass.fxp" the label reads "Current: Bass".
    CSystemString name(fileName.getNumberOfCharacters() > 1 ? fileName : static_cast<const CString&>(path));
    name.removeExtension();
    CString text("Current: ");
    text += name;
    if (CTextLabel* label = m_currentLabel.getPointer())
        label->setText(text);
    update();
}

// Both XML calls go straight to CControl, passing over CControlPanel's versions.
bool CPresetBrowser::writeToXmlNode(IO::CXMLNode* node) { return CControl::writeToXmlNode(node); }

bool CPresetBrowser::readFromXmlNode(IO::CXMLNode* node) { return CControl::readFromXmlNode(node); }
} // namespace Controls
} // namespace GUI
} // namespace Brivant
