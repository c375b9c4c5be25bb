// The report designer: a tree of the template's page, bands and objects, property editors and a live preview.
#include "platform/report/ReportDesigner.h"

#include "model/text/Tr.h"
#include "platform/Pictures.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRenderer.h"
#include "platform/PlainText.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The preview's dots per inch are derived from this width, so the preview page has the same pixel
// width whatever the template's page width is.
constexpr double kPreviewWidth = 420.0; // pixels the preview page is drawn across

// Gives the translated caption of each of the four band kinds. Any other value of the enum gives
// an empty text.
QString BandCaption(ReportBandKind kind)
{
    switch (kind) {
    case ReportBandKind::Title: return Tr("Title");
    case ReportBandKind::PageHeader: return Tr("Page header");
    case ReportBandKind::MasterData: return Tr("Master data");
    case ReportBandKind::PageFooter: return Tr("Page footer");
    }
    return QString();
}

// Swaps the element at `index` with the one `delta` places away. It does nothing when either
// position lies outside the vector. With delta 0 the element is swapped with itself, so nothing
// changes.
template <typename T>
void MoveWithin(std::vector<T>& v, int index, int delta)
{
    const int to = index + delta;
    if (index < 0 || to < 0 || index >= int(v.size()) || to >= int(v.size()))
        return;
    std::swap(v[size_t(index)], v[size_t(to)]);
}

} // namespace

ReportDesigner::ReportDesigner(const ReportTemplate& report, std::vector<const ReportDataSet*> dataSets,
                               ReportDesignerHost& host, QWidget* parent)
    : QDialog(parent), m_Template(report), m_DataSets(std::move(dataSets)), m_Host(host)
{
    // The widgets are built first. The tree, the form and the preview are filled at the end, once
    // every member pointer they use is set.
    setWindowTitle(Tr("Report designer"));
    setWindowIcon(Picture(QStringLiteral("report-edit")));
    resize(1200, 800);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);

    auto* bandButton = new QToolButton(bar);
    bandButton->setText(Tr("Add band"));
    bandButton->setPopupMode(QToolButton::InstantPopup);
    auto* bandMenu = new QMenu(bandButton);
    // Each menu entry captures its own kind, so one menu serves all four band kinds.
    for (ReportBandKind kind :
         {ReportBandKind::Title, ReportBandKind::PageHeader, ReportBandKind::MasterData, ReportBandKind::PageFooter})
        bandMenu->addAction(BandCaption(kind), this, [this, kind] { AddBand(kind); });
    bandButton->setMenu(bandMenu);
    bar->addWidget(bandButton);
    bar->addAction(Tr("Add text"), this, [this] { AddObject(ReportObjectKind::Text); });
    bar->addAction(Tr("Add picture"), this, [this] { AddObject(ReportObjectKind::Picture); });
    bar->addAction(Tr("Add line"), this, [this] { AddObject(ReportObjectKind::Line); });
    bar->addSeparator();
    bar->addAction(Tr("Move up"), this, [this] { MoveSelected(-1); });
    bar->addAction(Tr("Move down"), this, [this] { MoveSelected(1); });
    bar->addAction(Tr("Delete"), this, [this] { DeleteSelected(); });
    bar->addSeparator();
    bar->addAction(Tr("Save"), this, [this] { Save(false); });
    bar->addAction(Tr("Save as..."), this, [this] { Save(true); });

    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter, 1);
    m_Tree = new QTreeWidget(splitter);
    m_Tree->setObjectName(QStringLiteral("designerTree"));
    m_Tree->setHeaderHidden(true);
    // Each tree item keeps its node as a QPoint in Qt::UserRole, with the band in x and the object
    // in y (-1 where there is none). The form is rebuilt only when the node really differs from
    // the current selection.
    connect(m_Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const QPoint node = item->data(0, Qt::UserRole).toPoint();
        if (node.x() != m_Band || node.y() != m_Object) {
            m_Band = node.x();
            m_Object = node.y();
            BuildProperties();
        }
    });
    auto* propertyScroll = new QScrollArea(splitter);
    propertyScroll->setWidgetResizable(true);
    m_PropertyPanel = new QWidget(propertyScroll);
    m_Form = new QFormLayout(m_PropertyPanel);
    propertyScroll->setWidget(m_PropertyPanel);

    auto* previewSide = new QWidget(splitter);
    auto* previewLayout = new QVBoxLayout(previewSide);
    auto* pageRow = new QHBoxLayout();
    pageRow->addWidget(NewPlainLabel(Tr("Preview page"), previewSide));
    m_PreviewPage = new QSpinBox(previewSide);
    // The range starts at one page. RefreshPreview widens it once the report has been laid out.
    m_PreviewPage->setRange(1, 1);
    pageRow->addWidget(m_PreviewPage);
    pageRow->addStretch();
    previewLayout->addLayout(pageRow);
    auto* previewScroll = new QScrollArea(previewSide);
    m_PreviewView = new QLabel(previewScroll);
    previewScroll->setWidget(m_PreviewView);
    previewLayout->addWidget(previewScroll, 1);
    // Choosing a preview page redraws at once, without waiting for the timer.
    connect(m_PreviewPage, &QSpinBox::valueChanged, this, [this] { RefreshPreview(); });
    splitter->setSizes({260, 420, 480});

    // Single-shot and restarted by every Changed call, so a burst of edits (typing, spinning) lays
    // the report out only once, 150 ms after the last edit.
    m_PreviewTimer = new QTimer(this);
    m_PreviewTimer->setSingleShot(true);
    m_PreviewTimer->setInterval(150);
    connect(m_PreviewTimer, &QTimer::timeout, this, [this] { RefreshPreview(); });

    BuildTree();
    BuildProperties();
    RefreshPreview();
}

// (-1, -1) or any band outside the template names the page. A band without a valid object shows
// its caption, plus its data set when it has one. An object shows its kind name with its name,
// falling back to the first 30 characters of its text or to its picture field.
QString ReportDesigner::NodeText(int band, int object) const
{
    if (band < 0 || band >= int(m_Template.bands.size()))
        return Tr("Page");
    const ReportBand& b = m_Template.bands[size_t(band)];
    if (object < 0 || object >= int(b.objects.size()))
        return b.dataSet.isEmpty() ? BandCaption(b.kind) : QStringLiteral("%1: %2").arg(BandCaption(b.kind), b.dataSet);
    const ReportObject& o = b.objects[size_t(object)];
    QString detail = o.name;
    if (o.kind == ReportObjectKind::Text && detail.isEmpty())
        detail = o.text.left(30);
    if (o.kind == ReportObjectKind::Picture && detail.isEmpty())
        detail = o.field;
    return detail.isEmpty() ? ReportObjectKindName(o.kind)
                            : QStringLiteral("%1: %2").arg(ReportObjectKindName(o.kind), detail);
}

void ReportDesigner::BuildTree()
{
    // Signals stay blocked while the tree is cleared and refilled, so currentItemChanged does not
    // fire for each item and overwrite m_Band and m_Object partway through.
    const QSignalBlocker block(m_Tree);
    m_Tree->clear();
    auto* page = new QTreeWidgetItem(m_Tree, {NodeText(-1, -1)});
    page->setData(0, Qt::UserRole, QPoint(-1, -1));
    // The page node is the fallback, so a selection that no longer matches any item highlights the
    // page.
    QTreeWidgetItem* current = page;
    for (int b = 0; b < int(m_Template.bands.size()); ++b) {
        auto* band = new QTreeWidgetItem(page, {NodeText(b, -1)});
        band->setData(0, Qt::UserRole, QPoint(b, -1));
        if (b == m_Band && m_Object < 0)
            current = band;
        for (int o = 0; o < int(m_Template.bands[size_t(b)].objects.size()); ++o) {
            auto* object = new QTreeWidgetItem(band, {NodeText(b, o)});
            object->setData(0, Qt::UserRole, QPoint(b, o));
            if (b == m_Band && o == m_Object)
                current = object;
        }
    }
    m_Tree->expandAll();
    m_Tree->setCurrentItem(current);
}

void ReportDesigner::Select(int band, int object)
{
    // The selection is clamped to the template. A band out of range falls back to the page, and an
    // object index past the band's last object falls back to the band itself. For example,
    // Select(0, 5) on a band with two objects selects (0, -1).
    if (band < 0 || band >= int(m_Template.bands.size()))
        band = object = -1;
    else if (object >= int(m_Template.bands[size_t(band)].objects.size()))
        object = -1;
    m_Band = band;
    m_Object = band < 0 ? -1 : object;
    // The tree is rebuilt before the form because both read m_Band and m_Object. The tree needs
    // them to pick the current item, and the form needs them through Band() and Object().
    BuildTree();
    BuildProperties();
}

ReportBand* ReportDesigner::Band()
{
    // Returns null for the page (-1) or for any index the template no longer has, so callers never
    // index a stale band.
    return m_Band >= 0 && m_Band < int(m_Template.bands.size()) ? &m_Template.bands[size_t(m_Band)] : nullptr;
}

ReportObject* ReportDesigner::Object()
{
    ReportBand* b = Band();
    return b && m_Object >= 0 && m_Object < int(b->objects.size()) ? &b->objects[size_t(m_Object)] : nullptr;
}

QWidget* ReportDesigner::PropertyEditor(const QString& property) const
{
    // Editors are found by the object name "prop_" plus the property, which BuildProperties gives
    // each editor it makes. Null means the current form has no such editor.
    return m_PropertyPanel->findChild<QWidget*>(QStringLiteral("prop_") + property);
}

// Marks the template modified. With `treeText`, it relabels only the current tree item instead of
// rebuilding the tree. It then restarts the preview timer.
void ReportDesigner::Changed(bool treeText)
{
    m_Modified = true;
    if (treeText) {
        if (QTreeWidgetItem* item = m_Tree->currentItem())
            item->setText(0, NodeText(m_Band, m_Object));
    }
    m_PreviewTimer->start();
}

void ReportDesigner::AddDouble(const QString& property, const QString& label, double value, double low, double high,
                               std::function<void(double)> set)
{
    auto* box = new QDoubleSpinBox(m_PropertyPanel);
    box->setObjectName(QStringLiteral("prop_") + property);
    // One decimal place in millimetres or points. The value is set before the signal is connected,
    // so filling the form does not count as a change.
    box->setDecimals(1);
    box->setRange(low, high);
    box->setValue(value);
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, set](double v) {
        set(v);
        Changed();
    });
    AddPlainRow(*m_Form, label, box);
}

void ReportDesigner::AddLine(const QString& property, const QString& label, const QString& value,
                             std::function<void(const QString&)> set)
{
    auto* edit = new QLineEdit(value, m_PropertyPanel);
    edit->setObjectName(QStringLiteral("prop_") + property);
    // textEdited fires only on user typing, not on programmatic setText, so building the form
    // never marks the template modified. The label can change the tree text, hence Changed(true).
    connect(edit, &QLineEdit::textEdited, this, [this, set](const QString& v) {
        set(v);
        Changed(true);
    });
    AddPlainRow(*m_Form, label, edit);
}

void ReportDesigner::AddCheck(const QString& property, const QString& label, bool value, std::function<void(bool)> set)
{
    auto* box = new QCheckBox(m_PropertyPanel);
    box->setObjectName(QStringLiteral("prop_") + property);
    box->setChecked(value);
    // The check box is set before connecting, so only user toggles call the setter.
    connect(box, &QCheckBox::toggled, this, [this, set](bool v) {
        set(v);
        Changed();
    });
    AddPlainRow(*m_Form, label, box);
}

QStringList ReportDesigner::DataSetNames() const
{
    QStringList names;
    // Null data set pointers are skipped here and in FieldsOf.
    for (const ReportDataSet* d : m_DataSets) {
        if (d)
            names << d->Name();
    }
    return names;
}

QStringList ReportDesigner::FieldsOf(const QString& dataSet) const
{
    // Uses the first data set with that name and returns no fields when there is none, for example
    // for an empty or hand-typed name.
    for (const ReportDataSet* d : m_DataSets) {
        if (d && d->Name() == dataSet)
            return d->FieldNames();
    }
    return {};
}

void ReportDesigner::BuildProperties()
{
    // Removing a row deletes its widgets together with the lambdas connected to them, so no setter
    // from the previous node survives.
    while (m_Form->rowCount() > 0)
        m_Form->removeRow(0);
    // The upper limit in millimetres for page sizes, band heights and object sizes, also used as
    // the negative limit for positions and line extents.
    const double side = 2000.0;
    ReportBand* band = Band();
    ReportObject* object = Object();
    // The page node edits the title, size and margins. These setters hold a reference into
    // m_Template.page, which lives as long as the designer.
    if (!band) {
        ReportPageSetup& p = m_Template.page;
        AddLine(QStringLiteral("title"), Tr("Title"), m_Template.title,
                [this](const QString& v) { m_Template.title = v; });
        AddDouble(QStringLiteral("pageWidth"), Tr("Page width (mm)"), p.width, 20, side,
                  [&p](double v) { p.width = v; });
        AddDouble(QStringLiteral("pageHeight"), Tr("Page height (mm)"), p.height, 20, side,
                  [&p](double v) { p.height = v; });
        AddDouble(QStringLiteral("leftMargin"), Tr("Left margin (mm)"), p.leftMargin, 0, 500,
                  [&p](double v) { p.leftMargin = v; });
        AddDouble(QStringLiteral("topMargin"), Tr("Top margin (mm)"), p.topMargin, 0, 500,
                  [&p](double v) { p.topMargin = v; });
        AddDouble(QStringLiteral("rightMargin"), Tr("Right margin (mm)"), p.rightMargin, 0, 500,
                  [&p](double v) { p.rightMargin = v; });
        AddDouble(QStringLiteral("bottomMargin"), Tr("Bottom margin (mm)"), p.bottomMargin, 0, 500,
                  [&p](double v) { p.bottomMargin = v; });
        return;
    }
    if (!object) {
        auto* kind = new QComboBox(m_PropertyPanel);
        kind->setObjectName(QStringLiteral("prop_kind"));
        for (ReportBandKind k : {ReportBandKind::Title, ReportBandKind::PageHeader, ReportBandKind::MasterData,
                                 ReportBandKind::PageFooter})
            kind->addItem(BandCaption(k), int(k));
        kind->setCurrentIndex(kind->findData(int(band->kind)));
        // activated fires only on a user choice. Each item's data holds the enum value as an int,
        // so the combo's order need not match the enum.
        connect(kind, &QComboBox::activated, this, [this, kind](int index) {
            if (ReportBand* b = Band()) {
                b->kind = ReportBandKind(kind->itemData(index).toInt());
                Changed(true);
            }
        });
        AddPlainRow(*m_Form, Tr("Kind"), kind);
        AddDouble(QStringLiteral("height"), Tr("Height (mm)"), band->height, 0, side, [this](double v) {
            if (ReportBand* b = Band())
                b->height = v;
        });
        auto* dataSet = new QComboBox(m_PropertyPanel);
        dataSet->setObjectName(QStringLiteral("prop_dataset"));
        dataSet->setEditable(true);
        // The empty first entry lets a band have no data set. Being editable, the box also accepts
        // names that none of the given data sets has.
        dataSet->addItem(QString());
        dataSet->addItems(DataSetNames());
        dataSet->setCurrentText(band->dataSet);
        // Connected after setCurrentText, so showing the band's own data set does not mark the
        // template modified.
        connect(dataSet, &QComboBox::currentTextChanged, this, [this](const QString& v) {
            if (ReportBand* b = Band()) {
                b->dataSet = v;
                Changed(true);
            }
        });
        AddPlainRow(*m_Form, Tr("Data set (records)"), dataSet);
        return;
    }
    // Every object: name and place.
    const auto obj = [this] { return Object(); };
    AddLine(QStringLiteral("name"), Tr("Name"), object->name, [obj](const QString& v) {
        if (ReportObject* o = obj())
            o->name = v;
    });
    // Only lines may have a negative width or height, so a line can run left or upward from its
    // start. Other objects start at zero.
    const double low = object->kind == ReportObjectKind::Line ? -side : 0;
    AddDouble(QStringLiteral("left"), Tr("Left (mm)"), object->rect.left(), -side, side, [obj](double v) {
        if (ReportObject* o = obj())
            o->rect.moveLeft(v);
    });
    AddDouble(QStringLiteral("top"), Tr("Top (mm)"), object->rect.top(), -side, side, [obj](double v) {
        if (ReportObject* o = obj())
            o->rect.moveTop(v);
    });
    AddDouble(QStringLiteral("width"), Tr("Width (mm)"), object->rect.width(), low, side, [obj](double v) {
        if (ReportObject* o = obj())
            o->rect.setWidth(v);
    });
    AddDouble(QStringLiteral("height"), Tr("Height (mm)"), object->rect.height(), low, side, [obj](double v) {
        if (ReportObject* o = obj())
            o->rect.setHeight(v);
    });
    // The button's text is the colour's name, updated whenever a valid colour is chosen. A
    // cancelled dialog returns an invalid colour and changes nothing.
    auto* colour = new QPushButton(object->color.name(), m_PropertyPanel);
    colour->setObjectName(QStringLiteral("prop_color"));
    connect(colour, &QPushButton::clicked, this, [this, colour] {
        ReportObject* o = Object();
        if (!o)
            return;
        const QColor c = QColorDialog::getColor(o->color, this);
        if (c.isValid()) {
            o->color = c;
            colour->setText(c.name());
            Changed();
        }
    });
    AddPlainRow(*m_Form, Tr("Colour"), colour);
    AddDouble(QStringLiteral("lineWidth"), Tr("Line width (mm)"), object->lineWidth, 0, 20, [obj](double v) {
        if (ReportObject* o = obj())
            o->lineWidth = v;
    });
    // Lines get no Frame option. Every other kind can draw a frame.
    if (object->kind != ReportObjectKind::Line)
        AddCheck(QStringLiteral("frame"), Tr("Frame"), object->frame, [obj](bool v) {
            if (ReportObject* o = obj())
                o->frame = v;
        });

    if (object->kind == ReportObjectKind::Text) {
        auto* text = new QPlainTextEdit(object->text, m_PropertyPanel);
        text->setObjectName(QStringLiteral("prop_text"));
        text->setMaximumHeight(120);
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
            if (ReportObject* o = Object()) {
                o->text = text->toPlainText();
                Changed(true);
            }
        });
        AddPlainRow(*m_Form, Tr("Text"), text);
        // Fields and page numbers go in where the text cursor is.
        auto* insert = new QComboBox(m_PropertyPanel);
        insert->setObjectName(QStringLiteral("prop_insertField"));
        insert->addItem(Tr("Insert a field..."));
        insert->addItem(QStringLiteral("[Page#]"));
        insert->addItem(QStringLiteral("[TotalPages#]"));
        for (const QString& set : DataSetNames()) {
            for (const QString& field : FieldsOf(set))
                insert->addItem(QStringLiteral("[%1.\"%2\"]").arg(set, field));
        }
        // Picking an entry other than the prompt inserts its token at the text cursor. Inserting
        // goes through textChanged, so it is stored like typing. The box then returns to the
        // prompt so the same entry can be picked again.
        connect(insert, &QComboBox::activated, this, [insert, text](int index) {
            if (index > 0)
                text->insertPlainText(insert->itemText(index));
            insert->setCurrentIndex(0);
        });
        m_Form->addRow(QString(), insert);
        auto* font = new QFontComboBox(m_PropertyPanel);
        font->setObjectName(QStringLiteral("prop_font"));
        font->setCurrentFont(QFont(object->fontFamily));
        connect(font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
            if (ReportObject* o = Object()) {
                o->fontFamily = f.family();
                Changed();
            }
        });
        AddPlainRow(*m_Form, Tr("Font"), font);
        AddDouble(QStringLiteral("size"), Tr("Size (pt)"), object->fontSize, 1, 400, [obj](double v) {
            if (ReportObject* o = obj())
                o->fontSize = v;
        });
        AddCheck(QStringLiteral("bold"), Tr("Bold"), object->bold, [obj](bool v) {
            if (ReportObject* o = obj())
                o->bold = v;
        });
        AddCheck(QStringLiteral("italic"), Tr("Italic"), object->italic, [obj](bool v) {
            if (ReportObject* o = obj())
                o->italic = v;
        });
        AddCheck(QStringLiteral("wrap"), Tr("Word wrap"), object->wordWrap, [obj](bool v) {
            if (ReportObject* o = obj())
                o->wordWrap = v;
        });
        auto* align = new QComboBox(m_PropertyPanel);
        align->setObjectName(QStringLiteral("prop_align"));
        align->addItems({Tr("Left"), Tr("Centre"), Tr("Right")});
        // The index equals the alignment value, so the three items must stay in the enum's order:
        // left, centre, right.
        align->setCurrentIndex(int(object->align));
        connect(align, &QComboBox::activated, this, [this](int index) {
            if (ReportObject* o = Object()) {
                o->align = ReportTextAlign(index);
                Changed();
            }
        });
        AddPlainRow(*m_Form, Tr("Alignment"), align);
        auto* decimals = new QSpinBox(m_PropertyPanel);
        decimals->setObjectName(QStringLiteral("prop_decimals"));
        // At -1 the box shows the special text instead of a number. That value is the default of
        // ReportValueText and keeps real numbers at up to six significant digits.
        decimals->setRange(-1, 12);
        decimals->setSpecialValueText(Tr("as the value has them"));
        decimals->setValue(object->decimals);
        connect(decimals, &QSpinBox::valueChanged, this, [this](int v) {
            if (ReportObject* o = Object()) {
                o->decimals = v;
                Changed();
            }
        });
        AddPlainRow(*m_Form, Tr("Decimals of numbers"), decimals);
    } else if (object->kind == ReportObjectKind::Picture) {
        auto* dataSet = new QComboBox(m_PropertyPanel);
        dataSet->setObjectName(QStringLiteral("prop_dataset"));
        dataSet->setEditable(true);
        dataSet->addItem(QString());
        dataSet->addItems(DataSetNames());
        dataSet->setCurrentText(object->dataSet);
        auto* field = new QComboBox(m_PropertyPanel);
        field->setObjectName(QStringLiteral("prop_field"));
        field->setEditable(true);
        field->addItem(QString());
        field->addItems(FieldsOf(object->dataSet));
        field->setCurrentText(object->field);
        // A new data set refills the field list with that set's fields while keeping the typed
        // field text. The field box's signals are blocked meanwhile, so clearing it does not write
        // an empty field into the object.
        connect(dataSet, &QComboBox::currentTextChanged, this, [this, field](const QString& v) {
            if (ReportObject* o = Object()) {
                o->dataSet = v;
                const QSignalBlocker block(field);
                const QString kept = field->currentText();
                field->clear();
                field->addItem(QString());
                field->addItems(FieldsOf(v));
                field->setCurrentText(kept);
                Changed(true);
            }
        });
        connect(field, &QComboBox::currentTextChanged, this, [this](const QString& v) {
            if (ReportObject* o = Object()) {
                o->field = v;
                Changed(true);
            }
        });
        AddPlainRow(*m_Form, Tr("Data set"), dataSet);
        AddPlainRow(*m_Form, Tr("Field"), field);
        AddLine(QStringLiteral("tag"), Tr("Tag text"), object->tag, [obj](const QString& v) {
            if (ReportObject* o = obj())
                o->tag = v;
        });
        auto* picture = new QLabel(m_PropertyPanel);
        picture->setObjectName(QStringLiteral("prop_image"));
        // Shows the size of the object's own picture, or "(none)" for a null image.
        const auto showPicture = [picture](const QImage& image) {
            picture->setText(image.isNull() ? Tr("(none)")
                                            : Tr("%1 x %2 pixels").arg(image.width()).arg(image.height()));
        };
        showPicture(object->image);
        auto* load = new QPushButton(Tr("Load picture..."), m_PropertyPanel);
        connect(load, &QPushButton::clicked, this, [this, showPicture] {
            const QString file = QFileDialog::getOpenFileName(this, Tr("Load picture"), QString(),
                                                              Tr("Pictures (*.png *.jpg *.jpeg *.bmp)"));
            if (file.isEmpty())
                return;
            // A failed read leaves the object as it was and shows the reader's reason in a
            // plain-text warning box.
            QImageReader reader(file);
            const QImage image = reader.read();
            if (image.isNull()) {
                QMessageBox refused(QMessageBox::Warning, windowTitle(),
                                    Tr("The picture cannot be read: %1").arg(reader.errorString()), QMessageBox::Ok,
                                    this);
                refused.setTextFormat(Qt::PlainText);
                refused.button(QMessageBox::Ok)->setText(Tr("OK"));
                refused.exec();
                return;
            }
            if (ReportObject* o = Object()) {
                o->image = image;
                showPicture(image);
                Changed();
            }
        });
        auto* clear = new QPushButton(Tr("Remove picture"), m_PropertyPanel);
        connect(clear, &QPushButton::clicked, this, [this, showPicture] {
            if (ReportObject* o = Object()) {
                // Removing sets a null image, so the object no longer has its own picture.
                o->image = QImage();
                showPicture(o->image);
                Changed();
            }
        });
        AddPlainRow(*m_Form, Tr("Own picture"), picture);
        m_Form->addRow(QString(), load);
        m_Form->addRow(QString(), clear);
    }
}

void ReportDesigner::AddBand(ReportBandKind kind)
{
    ReportBand band;
    band.kind = kind;
    // New master data bands are 6 mm high and all other kinds 12 mm.
    band.height = kind == ReportBandKind::MasterData ? 6.0 : 12.0;
    // The band goes right after the chosen band, which is also the band of a chosen object, or at
    // the end when the page is chosen. For example, with bands 0 to 2 and band 1 chosen, it is
    // inserted at 2.
    const int at = m_Band >= 0 ? m_Band + 1 : int(m_Template.bands.size());
    m_Template.bands.insert(m_Template.bands.begin() + at, band);
    m_Modified = true;
    Select(at, -1);
    m_PreviewTimer->start();
}

void ReportDesigner::AddObject(ReportObjectKind kind)
{
    ReportBand* band = Band();
    if (!band)
        return;
    ReportObject o;
    o.kind = kind;
    switch (kind) {
    case ReportObjectKind::Text:
        o.rect = QRectF(0, 0, 40, 5);
        o.text = QStringLiteral("Text");
        break;
    case ReportObjectKind::Picture: o.rect = QRectF(0, 0, 60, 40); break;
    // A new line is horizontal (height 0) and spans the page's content width.
    case ReportObjectKind::Line: o.rect = QRectF(0, 0, m_Template.ContentWidth(), 0); break;
    }
    band->objects.push_back(o);
    m_Modified = true;
    // The new object is the band's last one, so it becomes the selection.
    Select(m_Band, int(band->objects.size()) - 1);
    m_PreviewTimer->start();
}

void ReportDesigner::DeleteSelected()
{
    ReportBand* band = Band();
    if (!band)
        return;
    // With an object chosen, only that object goes and its band becomes the selection. Otherwise
    // the whole band with its objects goes and the page is selected.
    if (m_Object >= 0 && m_Object < int(band->objects.size())) {
        band->objects.erase(band->objects.begin() + m_Object);
        Select(m_Band, -1);
    } else {
        m_Template.bands.erase(m_Template.bands.begin() + m_Band);
        Select(-1, -1);
    }
    m_Modified = true;
    m_PreviewTimer->start();
}

void ReportDesigner::MoveSelected(int delta)
{
    ReportBand* band = Band();
    if (!band)
        return;
    if (m_Object >= 0) {
        // The target is clamped to the parent's range, so moving past either end stays in place.
        // For example, the first object moved up has to equal 0 and delta 0. Select then rebuilds
        // the tree in the new order and keeps the moved node chosen.
        const int to = std::clamp(m_Object + delta, 0, int(band->objects.size()) - 1);
        MoveWithin(band->objects, m_Object, to - m_Object);
        Select(m_Band, to);
    } else {
        const int to = std::clamp(m_Band + delta, 0, int(m_Template.bands.size()) - 1);
        MoveWithin(m_Template.bands, m_Band, to - m_Band);
        Select(to, -1);
    }
    m_Modified = true;
    m_PreviewTimer->start();
}

bool ReportDesigner::Save(bool saveAs)
{
    // On failure the modified flag and the saved copy stay as they were.
    if (!m_Host.SaveReport(m_Template, saveAs))
        return false;
    // The copy is what SavedTemplate returns. It is taken only after the host has saved.
    m_SavedTemplate = m_Template;
    m_SavedOnce = true;
    m_Modified = false;
    return true;
}

void ReportDesigner::RefreshPreview()
{
    // Stopping the timer keeps a pending refresh from laying the same template out again.
    m_PreviewTimer->stop();
    // The whole report is laid out over the data sets, though only one page is drawn.
    const ReportDocument document = PrepareReport(m_Template, m_DataSets);
    m_PreviewPages = int(document.pages.size());
    {
        const QSignalBlocker block(m_PreviewPage);
        // Signals are blocked so that a shrinking range, which clamps the value (page 3 of a
        // report that now has 2 pages becomes 2), does not call RefreshPreview again from within
        // itself. At least one page stays selectable even when the report has none.
        m_PreviewPage->setRange(1, std::max(1, m_PreviewPages));
    }
    // Dots per inch that make the page 420 pixels wide. For example, a 210 mm page is 210 / 25.4 =
    // 8.27 inches, giving about 50.8 dpi.
    const double dpi = kPreviewWidth / (m_Template.page.width / 25.4);
    // The spin box counts from 1, while the renderer takes a 0-based page index.
    m_PreviewImage = RenderReportPage(document, m_PreviewPage->value() - 1, dpi);
    m_PreviewView->setPixmap(QPixmap::fromImage(m_PreviewImage));
    m_PreviewView->resize(m_PreviewImage.size());
}

void ReportDesigner::reject()
{
    // Closing or Escape asks first when there are unsaved edits. Cancel, or Save that the host
    // does not complete, keeps the dialog open, and Don't save closes it without saving.
    if (m_Modified) {
        QMessageBox ask(QMessageBox::Question, windowTitle(), Tr("Save the changes to the report?"),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        ask.button(QMessageBox::Save)->setText(Tr("Save"));
        ask.button(QMessageBox::Discard)->setText(Tr("Don't save"));
        ask.button(QMessageBox::Cancel)->setText(Tr("Cancel"));
        ask.exec();
        const auto answer = ask.standardButton(ask.clickedButton());
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !Save(false)))
            return;
    }
    QDialog::reject();
}
