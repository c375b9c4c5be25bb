// The report designer: the template's page, bands and objects in a tree, a property editor for the one chosen, and
// a live preview of the report over the real data sets.
#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplate.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

class QFormLayout;
class QLabel;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Where the designer's template is saved: the host knows the file and the folder rules.
class ReportDesignerHost
{
public:
    virtual ~ReportDesignerHost() = default;
    // Saves `report`; with `saveAs` under a name the host asks for. False when not saved (the host told the user why,
    // or the user cancelled).
    virtual bool SaveReport(const ReportTemplate& report, bool saveAs) = 0;
};

class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    ReportDesigner(const ReportTemplate& report, std::vector<const ReportDataSet*> dataSets, ReportDesignerHost& host,
                   QWidget* parent = nullptr);

    const ReportTemplate& Template() const { return m_Template; }
    bool Modified() const { return m_Modified; }

    // The node the property editor shows: the page (-1, -1), a band (b, -1) or an object (b, o).
    void Select(int band, int object);
    int SelectedBand() const { return m_Band; }
    int SelectedObject() const { return m_Object; }
    // The property editor's widget of a property ("left", "text", "dataset", ...), none when the node has no such one.
    QWidget* PropertyEditor(const QString& property) const;

    // Editing, as the tool bar does it: a new band of a kind (after the chosen band), a new object in the chosen band
    // (or the band of the chosen object), the chosen node deleted or moved one place up or down within its parent.
    void AddBand(ReportBandKind kind);
    void AddObject(ReportObjectKind kind);
    void DeleteSelected();
    void MoveSelected(int delta);

    // Saves through the host; true when saved.
    bool Save(bool saveAs);
    bool SavedOnce() const { return m_SavedOnce; }
    const ReportTemplate& SavedTemplate() const { return m_SavedTemplate; }

    // The live preview: laid out again shortly after every change (at once with `RefreshPreview`).
    void RefreshPreview();
    int PreviewPageCount() const { return m_PreviewPages; }
    QImage PreviewImage() const { return m_PreviewImage; }

protected:
    void reject() override;

private:
    void BuildTree();
    void BuildProperties();
    void Changed(bool treeText = false);
    QString NodeText(int band, int object) const;
    ReportBand* Band();
    ReportObject* Object();
    void AddDouble(const QString& property, const QString& label, double value, double low, double high,
                   std::function<void(double)> set);
    void AddLine(const QString& property, const QString& label, const QString& value,
                 std::function<void(const QString&)> set);
    void AddCheck(const QString& property, const QString& label, bool value, std::function<void(bool)> set);
    QStringList FieldsOf(const QString& dataSet) const;
    QStringList DataSetNames() const;

    ReportTemplate m_Template;
    ReportTemplate m_SavedTemplate;
    std::vector<const ReportDataSet*> m_DataSets;
    ReportDesignerHost& m_Host;
    bool m_Modified = false;
    bool m_SavedOnce = false;
    int m_Band = -1, m_Object = -1;

    QTreeWidget* m_Tree = nullptr;
    QWidget* m_PropertyPanel = nullptr;
    QFormLayout* m_Form = nullptr;
    QLabel* m_PreviewView = nullptr;
    QSpinBox* m_PreviewPage = nullptr;
    QTimer* m_PreviewTimer = nullptr;
    int m_PreviewPages = 0;
    QImage m_PreviewImage;
};
