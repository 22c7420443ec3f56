// A tree view: nodes with text, an optional unique key, a parent, and an
// expanded state. Nodes are counted from 0 in the order added; a node index
// out of range raises error 35600, a key used twice error 35602. The window
// holds the first nodes; during a BulkFill the nodes added wait for its end.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class TreeView : public Control {
public:
    using Control::Control;

    struct Node {
        std::string text;
        std::string key;
        int parent = -1;  // -1: a root
        bool expanded = false;
    };

    // Adds a node at the end of `parent`'s children (-1: at the end of the
    // roots), collapsed; returns its index.
    int Add(std::string text, int parent = -1, std::string key = {});
    void Clear();
    int Count() const { return static_cast<int>(nodes_.size()); }
    const Node& GetNode(int index) const;
    // The node with `key`, or -1.
    int Find(const std::string& key) const;
    std::vector<int> Roots() const { return ChildrenOf(-1); }
    std::vector<int> ChildrenOf(int parent) const;
    void SetExpanded(int index, bool expanded);

    void CreateHandle(HWND parent) override;
    LRESULT Notify(const NMHDR& header) override;

protected:
    void FillEnded() override;

private:
    // The window given the nodes it lacks, in order.
    void AppendNodes();
    void MirrorNode(int index);

    std::vector<Node> nodes_;
    std::vector<HTREEITEM> items_;  // the window's item per node
    int inWindow_ = 0;  // nodes_[0, inWindow_) are in the window
};

}  // namespace ui
