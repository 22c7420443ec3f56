/*
 * Keeps the nodes in a vector that outlives the window and copies them into a Win32 tree control
 * when there is one. Add stores a node first, then AppendNodes sends over what the window lacks;
 * during a bulk fill that step waits for FillEnded. The expanded state travels both ways:
 * SetExpanded tells the window, and Notify records what the window reports back.
 */
#include "ui/TreeView.h"

#include "foundation/Error.h"
#include "ui/BulkFill.h"
#include "ui/CommonControls.h"

namespace ui {

int TreeView::Add(std::string text, int parent, std::string key)
{
    // A parent has to exist already, so its index is lower than its child's. MirrorNode relies on
    // this: in index order, the parent's item is there before the child needs it.
    if (parent < -1 || parent >= Count())
        foundation::Raise(35600, "Index out of bounds");
    // The empty key is exempt, so many nodes can go without one.
    if (!key.empty() && Find(key) >= 0)
        foundation::Raise(35602, "Key is not unique in collection");
    nodes_.push_back({std::move(text), std::move(key), parent, false});
    items_.push_back(nullptr);
    if (!Filling())
        AppendNodes();
    return Count() - 1;
}

void TreeView::Clear()
{
    // Emptied before the window is told, so a notification sent during the deletion finds no node
    // to match.
    nodes_.clear();
    items_.clear();
    inWindow_ = 0;
    if (Hwnd()) {
        ::SendMessageA(Hwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

const TreeView::Node& TreeView::GetNode(int index) const
{
    if (index < 0 || index >= Count())
        foundation::Raise(35600, "Index out of bounds");
    return nodes_[index];
}

int TreeView::Find(const std::string& key) const
{
    for (int i = 0; i < Count(); ++i)
        if (nodes_[i].key == key)
            return i;
    return -1;
}

std::vector<int> TreeView::ChildrenOf(int parent) const
{
    std::vector<int> children;
    for (int i = 0; i < Count(); ++i)
        if (nodes_[i].parent == parent)
            children.push_back(i);
    return children;
}

void TreeView::SetExpanded(int index, bool expanded)
{
    GetNode(index);
    nodes_[index].expanded = expanded;
    // A node still waiting for the window only gets its flag set here; AppendNodes expands it
    // later.
    if (Hwnd() && index < inWindow_ && items_[index])
        ::SendMessageA(Hwnd(), TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE,
                       reinterpret_cast<LPARAM>(items_[index]));
}

void TreeView::CreateHandle(HWND parent)
{
    DestroyHandle();
    SetHwnd(CreateChild(*this, parent, WC_TREEVIEWA, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                        WS_EX_CLIENTEDGE));
    ::SetWindowLongPtrA(Hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Control*>(this)));
    // The handles left in items_ belong to the old window; with the count at 0 each is overwritten
    // before it is used.
    inWindow_ = 0;
    AppendNodes();
}

void TreeView::FillEnded()
{
    AppendNodes();
}

void TreeView::AppendNodes()
{
    if (!Hwnd() || inWindow_ == Count())
        return;
    int from = inWindow_;
    RedrawHeld held(Hwnd(), Count() - from > 1);
    for (; inWindow_ < Count(); ++inWindow_)
        MirrorNode(inWindow_);
    // A second pass, because a tree control does not expand an item that has no children yet.
    for (int i = from; i < Count(); ++i)
        if (nodes_[i].expanded)
            SetExpanded(i, true);
}

LRESULT TreeView::Notify(const NMHDR& header)
{
    if (header.code == TVN_ITEMEXPANDEDA || header.code == TVN_ITEMEXPANDEDW) {
        const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
        for (int i = 0; i < inWindow_; ++i)
            if (items_[i] == change.itemNew.hItem)
                nodes_[i].expanded = (change.action & TVE_EXPAND) != 0;
    } else if (header.code == NM_CLICK) {
        Fire(Click);
    }
    return 0;
}

void TreeView::MirrorNode(int index)
{
    if (!Hwnd())
        return;
    const Node& node = nodes_[index];
    TVINSERTSTRUCTA insert{};
    insert.hParent = node.parent < 0 ? TVI_ROOT : items_[node.parent];
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(node.text.c_str());
    items_[index] = reinterpret_cast<HTREEITEM>(
        ::SendMessageA(Hwnd(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

}  // namespace ui
