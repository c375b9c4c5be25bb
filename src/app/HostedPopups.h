// What the pop-up menus the main window hosts for other windows call: the split point wizard's and the setup
// comparison's entries, filled in by those windows.
#pragma once

#include <functional>

// "Delete" and "Delete All" of the split point wizard's graph menu (`SplitPopupMenu`).
struct SplitPopupHooks
{
    std::function<void()> DeleteSplit; // the split point under the zoom graph's cursor
    std::function<void()> DeleteAllSplits; // every point placed by hand
};

// "Copy all", "Copy selected", "Contract all" and "Expand all" of the setup comparison's grid menu.
struct SetupComparePopupHooks
{
    std::function<void()> CopyAll; // the grid to the clipboard as HTML
    std::function<void()> CopySelected;
    std::function<void()> ContractAll; // every node row
    std::function<void()> ExpandAll;
};
