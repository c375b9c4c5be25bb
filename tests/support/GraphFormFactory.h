// Real graph windows made for a view manager in tests: each window's chart is 600 x 300 pixels, and the window
// is registered with the fake host so that it receives what the manager sends every view.
#pragma once

#include "support/FakeViewHost.h"

#include "platform/chart/Chart.h"
#include "views/ChannelSetup.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"

#include <QSize>

#include <memory>
#include <vector>

class GraphFormFactory : public GraphWindowFactory
{
public:
    GraphFormFactory(ViewManager& m, FakeViewHost& h, ChannelSetup& s) : manager(m), host(h), setup(s) {}
    GraphView* CreateGraphWindow(const GraphCreateArgs& args, TGraphWindowRec&) override
    {
        forms.push_back(std::make_unique<TGraphForm>(args, manager, host.session, host, setup));
        forms.back()->resize(600, 300);
        forms.back()->RChart().SetViewSize(QSize(600, 300));
        host.receivers.push_back(forms.back().get());
        return forms.back().get();
    }
    ViewManager& manager;
    FakeViewHost& host;
    ChannelSetup& setup;
    std::vector<std::unique_ptr<TGraphForm>> forms;
};
