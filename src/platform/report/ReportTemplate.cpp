#include "platform/report/ReportTemplate.h"

#include "platform/sys/XmlAttributeCap.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>

namespace report
{
namespace
{
const QColor NoColor;

BandKind bandKindOf(QStringView element, bool *ok)
{
    static const QList<std::pair<QString, BandKind>> kinds = {
        {QStringLiteral("TfrxReportTitle"), BandKind::ReportTitle},
        {QStringLiteral("TfrxPageHeader"), BandKind::PageHeader},
        {QStringLiteral("TfrxMasterData"), BandKind::MasterData},
        {QStringLiteral("TfrxGroupHeader"), BandKind::GroupHeader},
        {QStringLiteral("TfrxGroupFooter"), BandKind::GroupFooter},
        {QStringLiteral("TfrxPageFooter"), BandKind::PageFooter},
        {QStringLiteral("TfrxReportSummary"), BandKind::ReportSummary},
        {QStringLiteral("TfrxChild"), BandKind::Child}};
    for (const auto &[name, kind] : kinds)
        if (element == name)
        {
            *ok = true;
            return kind;
        }
    *ok = false;
    return BandKind::MasterData;
}

// Matching "]" of the "[" at `open`, skipping quoted texts and nested brackets; -1 when there is none.
qsizetype closingBracket(const QString &text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (!quote.isNull())
        {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'[')
            ++depth;
        else if (c == u']' && --depth == 0)
            return i;
    }
    return -1;
}
} // namespace

TextTemplate TextTemplate::parse(const QString &text, bool allowExpressions, std::vector<AggregateUse> *aggs)
{
    TextTemplate t;
    if (!allowExpressions)
    {
        if (!text.isEmpty())
            t.m_parts.push_back({text, Expr()});
        return t;
    }
    qsizetype pos = 0;
    while (pos < text.size())
    {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0)
        {
            t.m_parts.push_back({text.mid(pos), Expr()});
            break;
        }
        if (open > pos)
            t.m_parts.push_back({text.mid(pos, open - pos), Expr()});
        const qsizetype close = closingBracket(text, open);
        if (close < 0)
            throw ReportError(QStringLiteral("Expressão sem \"]\" no texto \"%1\".").arg(text));
        t.m_parts.push_back({QString(), Expr::parse(text.mid(open + 1, close - open - 1), aggs)});
        pos = close + 1;
    }
    return t;
}

void MemoObject::setText(const QString &text)
{
    std::vector<AggregateUse> aggs;
    content = TextTemplate::parse(text, allowExpressions, &aggs);
    m_text = text;
    aggregates = std::move(aggs);
}

ReportObject *Band::findObject(const QString &name) const
{
    for (const auto &o : objects)
        if (o->name().compare(name, Qt::CaseInsensitive) == 0)
            return o.get();
    return nullptr;
}

Band *TemplatePage::findBand(const QString &name) const
{
    for (const auto &b : bands)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

std::vector<Band *> TemplatePage::bandsOf(BandKind kind) const
{
    std::vector<Band *> out;
    for (const auto &b : bands)
        if (b->kind == kind)
            out.push_back(b.get());
    return out;
}

class TemplateParser
{
public:
    TemplateParser(const QByteArray &xml, QString pictureFolder) : m_xml(xml), m_pictureFolder(std::move(pictureFolder))
    {
        XmlAttributeCap cap(XmlAttributeCap::Decoding::Declared);
        if (cap.feed(xml))
            return;
        if (cap.refusal() == XmlAttributeCap::Refusal::Attributes)
            throw ReportError(QStringLiteral("Elemento com mais de %1 atributos no modelo (linha %2).")
                                  .arg(cap.maximum())
                                  .arg(cap.line()));
        if (cap.refusal() == XmlAttributeCap::Refusal::Doctype)
            throw ReportError(QStringLiteral("Declarações DTD não são aceitas no modelo."));
        throw ReportError(cap.message());
    }

    std::unique_ptr<ReportTemplate> run()
    {
        auto tpl = std::make_unique<ReportTemplate>();
        if (!nextElement() || m_xml.name() != QLatin1String("TfrxReport"))
            throw fail(QStringLiteral("O arquivo não é um modelo de relatório (elemento TfrxReport)."));
        while (nextChild())
        {
            const QStringView el = m_xml.name();
            if (el == QLatin1String("TfrxReportPage"))
                tpl->pages.push_back(readPage());
            else if (el == QLatin1String("Variables"))
                readVariables(*tpl);
            else
                m_xml.skipCurrentElement(); // data pages, styles and other designer state
        }
        if (m_xml.hasError())
            throw xmlError();
        if (tpl->pages.empty())
            throw fail(QStringLiteral("O modelo não tem página de relatório."));
        return tpl;
    }

private:
    ReportError fail(const QString &what) const
    {
        if (m_xml.lineNumber() > 0)
            return ReportError(QStringLiteral("%1 (linha %2)").arg(what).arg(m_xml.lineNumber()));
        return ReportError(what);
    }

    ReportError xmlError() const
    {
        return ReportError(QStringLiteral("XML mal formado na linha %1, coluna %2.")
                               .arg(m_xml.lineNumber())
                               .arg(m_xml.columnNumber()));
    }

    // Next start element: of the document, or of the current element (false at its end). A DTD stops the reading:
    // no entity declarations of any kind.
    bool nextElement() { return next(false); }
    bool nextChild() { return next(true); }
    bool next(bool childrenOnly)
    {
        while (!m_xml.atEnd())
        {
            const auto tok = m_xml.readNext();
            if (tok == QXmlStreamReader::DTD || tok == QXmlStreamReader::EntityReference)
                throw ReportError(QStringLiteral("Declarações DTD não são aceitas no modelo."));
            if (tok == QXmlStreamReader::StartElement)
                return true;
            if (childrenOnly && tok == QXmlStreamReader::EndElement)
                return false;
        }
        if (childrenOnly && m_xml.hasError())
            throw xmlError();
        return false;
    }

    QString attr(const QString &name, const QString &def = {}) const
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        return a.hasAttribute(name) ? a.value(name).toString() : def;
    }
    bool has(const QString &name) const { return m_xml.attributes().hasAttribute(name); }
    double number(const QString &name, double def = 0) const
    {
        if (!has(name))
            return def;
        bool ok = false;
        const double v = attr(name).trimmed().toDouble(&ok);
        if (!ok)
            throw fail(QStringLiteral("Valor numérico inválido em %1: \"%2\"").arg(name, attr(name)));
        return v;
    }
    bool flag(const QString &name, bool def) const
    {
        if (!has(name))
            return def;
        return attr(name).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    // Colours as the designer writes them: a decimal BGR number (536870911 = none), or #RRGGBB.
    QColor color(const QString &name, const QColor &def) const
    {
        if (!has(name))
            return def;
        const QString v = attr(name).trimmed();
        if (v.startsWith(u'#'))
        {
            const QColor c = QColor::fromString(v);
            if (!c.isValid())
                throw fail(QStringLiteral("Cor inválida em %1: \"%2\"").arg(name, v));
            return c;
        }
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            throw fail(QStringLiteral("Cor inválida em %1: \"%2\"").arg(name, v));
        if (n == 536870911 || n < 0)
            return def;
        return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
    }

    void checkName(ReportComponent &c)
    {
        c.setName(attr(QStringLiteral("Name")));
        c.setVisible(flag(QStringLiteral("Visible"), true));
        if (c.name().isEmpty())
            return;
        const QString key = c.name().toLower();
        if (m_names.contains(key))
            throw fail(QStringLiteral("Nome repetido no modelo: %1").arg(c.name()));
        m_names.insert(key);
    }

    void readVariables(ReportTemplate &tpl)
    {
        while (nextChild())
        {
            const QString name = attr(QStringLiteral("Name"));
            const QString value = attr(QStringLiteral("Value"));
            m_xml.skipCurrentElement();
            // Names starting with a blank are the designer's categories.
            if (name.isEmpty() || name.startsWith(u' ') || value.trimmed().isEmpty())
                continue;
            try
            {
                tpl.variables.emplace_back(name, Expr::parse(value));
            }
            catch (const ReportError &e)
            {
                throw fail(QStringLiteral("Variável %1: %2").arg(name, e.message()));
            }
        }
    }

    std::unique_ptr<TemplatePage> readPage()
    {
        auto page = std::make_unique<TemplatePage>();
        checkName(*page);
        QSizeF paper(number(QStringLiteral("PaperWidth"), 210), number(QStringLiteral("PaperHeight"), 297));
        // The sizes are those of the oriented paper; an orientation given against them turns the paper.
        if (has(QStringLiteral("Orientation")))
        {
            const bool landscape = attr(QStringLiteral("Orientation")) == QLatin1String("poLandscape");
            if (landscape != (paper.width() > paper.height()))
                paper.transpose();
        }
        if (paper.width() < 10 || paper.height() < 10 || paper.width() > 2000 || paper.height() > 2000)
            throw fail(QStringLiteral("Tamanho de papel inválido."));
        page->paperMm = paper;
        page->marginsMm =
            QMarginsF(number(QStringLiteral("LeftMargin"), 10), number(QStringLiteral("TopMargin"), 10),
                      number(QStringLiteral("RightMargin"), 10), number(QStringLiteral("BottomMargin"), 10));
        while (nextChild())
        {
            bool ok = false;
            const BandKind kind = bandKindOf(m_xml.name(), &ok);
            if (!ok)
                throw fail(QStringLiteral("Banda não suportada: %1").arg(m_xml.name()));
            page->bands.push_back(readBand(kind));
        }
        std::stable_sort(page->bands.begin(), page->bands.end(),
                         [](const auto &a, const auto &b) { return a->top < b->top; });
        linkPage(*page);
        return page;
    }

    std::unique_ptr<Band> readBand(BandKind kind)
    {
        auto band = std::make_unique<Band>();
        band->kind = kind;
        checkName(*band);
        band->top = number(QStringLiteral("Top"));
        band->height = number(QStringLiteral("Height"));
        if (band->height < 0)
            throw fail(QStringLiteral("Altura negativa na banda %1.").arg(band->name()));
        band->stretched = flag(QStringLiteral("Stretched"), false);
        band->startNewPage = flag(QStringLiteral("StartNewPage"), false);
        band->childName = attr(QStringLiteral("Child"));
        band->datasetName = attr(QStringLiteral("DataSetName"), attr(QStringLiteral("DataSet")));
        band->columns = qMax(1, int(number(QStringLiteral("Columns"), 1)));
        band->columnWidth = number(QStringLiteral("ColumnWidth"));
        band->columnGap = number(QStringLiteral("ColumnGap"));
        band->reprintOnNewPage = flag(QStringLiteral("ReprintOnNewPage"), false);
        if (kind == BandKind::MasterData && band->datasetName.isEmpty())
            throw fail(QStringLiteral("Banda de dados %1 sem conjunto de dados (DataSetName).").arg(band->name()));
        if (kind == BandKind::GroupHeader)
        {
            QString cond = attr(QStringLiteral("Condition")).trimmed();
            if (cond.startsWith(u'[') && cond.endsWith(u']'))
                cond = cond.mid(1, cond.size() - 2);
            if (cond.isEmpty())
                throw fail(QStringLiteral("Cabeçalho de grupo %1 sem condição.").arg(band->name()));
            band->condition = parseExpr(cond, nullptr);
        }
        while (nextChild())
            band->objects.push_back(readObject());
        return band;
    }

    Expr parseExpr(const QString &text, std::vector<AggregateUse> *aggs) const
    {
        try
        {
            return Expr::parse(text, aggs);
        }
        catch (const ReportError &e)
        {
            throw fail(e.message());
        }
    }
    TextTemplate parseText(const QString &text, bool allow, std::vector<AggregateUse> *aggs) const
    {
        try
        {
            return TextTemplate::parse(text, allow, aggs);
        }
        catch (const ReportError &e)
        {
            throw fail(e.message());
        }
    }

    // A field bound by DataSet/DataField, as the designer writes it, in expression form.
    QString boundField() const
    {
        const QString field = attr(QStringLiteral("DataField"));
        const QString ds = attr(QStringLiteral("DataSetName"), attr(QStringLiteral("DataSet")));
        if (field.isEmpty() || ds.isEmpty())
            return {};
        return QStringLiteral("[%1.\"%2\"]").arg(ds, field);
    }

    void readGeometry(ReportObject &o) const
    {
        o.rect = QRectF(number(QStringLiteral("Left")), number(QStringLiteral("Top")), number(QStringLiteral("Width")),
                        number(QStringLiteral("Height")));
        if (o.rect.width() < 0 || o.rect.height() < 0)
            throw fail(QStringLiteral("Tamanho negativo no objeto %1.").arg(o.name()));
    }

    std::unique_ptr<ReportObject> readObject()
    {
        const QStringView el = m_xml.name();
        std::unique_ptr<ReportObject> obj;
        if (el == QLatin1String("TfrxMemoView") || el == QLatin1String("TfrxSysMemoView"))
            obj = readMemo();
        else if (el == QLatin1String("TfrxLineView"))
            obj = readLine();
        else if (el == QLatin1String("TfrxPictureView"))
            obj = readPicture();
        else if (el == QLatin1String("TfrxBarCodeView") || el == QLatin1String("TfrxBarcode2DView"))
            obj = readBarcode();
        else
            throw fail(QStringLiteral("Objeto não suportado: %1 %2").arg(el, attr(QStringLiteral("Name"))));
        m_xml.skipCurrentElement();
        return obj;
    }

    QFont readFont() const
    {
        QFont f(attr(QStringLiteral("Font.Name"), QStringLiteral("Arial")));
        double pt = 10;
        if (has(QStringLiteral("Font.Size")))
            pt = number(QStringLiteral("Font.Size"));
        else if (has(QStringLiteral("Font.Height")))
            pt = qRound(qAbs(number(QStringLiteral("Font.Height"))) * 72.0 / 96.0);
        if (pt < 1 || pt > 400)
            throw fail(QStringLiteral("Tamanho de fonte inválido."));
        f.setPointSizeF(pt);
        const QString style = attr(QStringLiteral("Font.Style"));
        bool isNumber = false;
        const int bits = style.toInt(&isNumber);
        const auto hasStyle = [&](int bit, const char *name)
        { return isNumber ? (bits & bit) != 0 : style.contains(QLatin1String(name), Qt::CaseInsensitive); };
        f.setBold(hasStyle(1, "fsBold"));
        f.setItalic(hasStyle(2, "fsItalic"));
        f.setUnderline(hasStyle(4, "fsUnderline"));
        f.setStrikeOut(hasStyle(8, "fsStrikeOut"));
        // Unhinted outlines measure the same on screen, paper and PDF: what fits in the layout fits everywhere.
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    FrameStyle readFrame() const
    {
        FrameStyle fr;
        const QString typ = attr(QStringLiteral("Frame.Typ")).trimmed();
        bool isNumber = false;
        const int bits = typ.toInt(&isNumber);
        if (isNumber)
            fr.lines = bits & 15;
        else
        {
            const char *names[] = {"ftLeft", "ftRight", "ftTop", "ftBottom"};
            for (int i = 0; i < 4; ++i)
                if (typ.contains(QLatin1String(names[i]), Qt::CaseInsensitive))
                    fr.lines |= 1 << i;
        }
        fr.width = number(QStringLiteral("Frame.Width"), 1);
        fr.color = color(QStringLiteral("Frame.Color"), Qt::black);
        return fr;
    }

    std::unique_ptr<ReportObject> readMemo()
    {
        auto m = std::make_unique<MemoObject>();
        checkName(*m);
        readGeometry(*m);
        auto style = std::make_shared<TextStyle>();
        style->font = readFont();
        style->color = color(QStringLiteral("Font.Color"), Qt::black);
        style->fill = color(QStringLiteral("Color"), NoColor);
        style->frame = readFrame();
        style->wordWrap = flag(QStringLiteral("WordWrap"), true);
        style->gapX = number(QStringLiteral("GapX"), 2);
        style->gapY = number(QStringLiteral("GapY"), 1);
        Qt::Alignment h = Qt::AlignLeft;
        const QString ha = attr(QStringLiteral("HAlign"));
        if (ha == QLatin1String("haRight"))
            h = Qt::AlignRight;
        else if (ha == QLatin1String("haCenter"))
            h = Qt::AlignHCenter;
        else if (ha == QLatin1String("haBlock"))
            h = Qt::AlignJustify;
        Qt::Alignment v = Qt::AlignTop;
        const QString va = attr(QStringLiteral("VAlign"));
        if (va == QLatin1String("vaCenter"))
            v = Qt::AlignVCenter;
        else if (va == QLatin1String("vaBottom"))
            v = Qt::AlignBottom;
        style->align = h | v;
        m->style = style;

        const QString kind = attr(QStringLiteral("DisplayFormat.Kind"));
        if (kind == QLatin1String("fkNumeric"))
            m->format.kind = DisplayFormat::Kind::Numeric;
        else if (kind == QLatin1String("fkDateTime"))
            m->format.kind = DisplayFormat::Kind::DateTime;
        else if (kind == QLatin1String("fkBoolean"))
            m->format.kind = DisplayFormat::Kind::Boolean;
        m->format.format = attr(QStringLiteral("DisplayFormat.FormatStr"));
        const QString stretch = attr(QStringLiteral("StretchMode"));
        m->stretch = stretch == QLatin1String("smActualHeight") || stretch == QLatin1String("smMaxHeight");
        m->allowExpressions = flag(QStringLiteral("AllowExpressions"), true);

        QString text = attr(QStringLiteral("Text"));
        if (text.isEmpty())
            text = boundField();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        try
        {
            m->setText(text);
        }
        catch (const ReportError &e)
        {
            throw fail(QStringLiteral("Objeto %1: %2").arg(m->name(), e.message()));
        }
        return m;
    }

    std::unique_ptr<ReportObject> readLine()
    {
        auto l = std::make_unique<LineObject>();
        checkName(*l);
        readGeometry(*l);
        l->diagonal = flag(QStringLiteral("Diagonal"), false);
        l->width = number(QStringLiteral("Frame.Width"), 1);
        l->color = color(QStringLiteral("Frame.Color"), Qt::black);
        return l;
    }

    std::unique_ptr<ReportObject> readPicture()
    {
        auto p = std::make_unique<PictureObject>();
        checkName(*p);
        readGeometry(*p);
        p->stretched = flag(QStringLiteral("Stretched"), true);
        p->keepAspect = flag(QStringLiteral("KeepAspectRatio"), true);
        p->center = flag(QStringLiteral("Center"), true);
        p->source = parseText(boundField(), true, nullptr);
        const QString link = attr(QStringLiteral("FileLink")).trimmed();
        if (!link.isEmpty())
            p->image = QImage(pictureFile(link));
        return p;
    }

    // A picture file is a name inside the program's folder ("Imagens/Logo.jpg"), never a path outside it.
    QString pictureFile(const QString &link) const
    {
        const QString clean = QDir::cleanPath(QString(link).replace(u'\\', u'/'));
        if (QDir::isAbsolutePath(clean) || clean.startsWith(QLatin1String("..")) || clean.contains(u':'))
            throw fail(QStringLiteral("Imagem fora da pasta do programa: %1").arg(link));
        return QDir(m_pictureFolder).filePath(clean);
    }

    std::unique_ptr<ReportObject> readBarcode()
    {
        auto b = std::make_unique<BarcodeObject>();
        checkName(*b);
        readGeometry(*b);
        const QString type = attr(QStringLiteral("BarType"), QStringLiteral("bcCode128"));
        const auto t = barcodeTypeFromName(type);
        if (!t)
            throw fail(QStringLiteral("Tipo de código de barras não suportado: %1").arg(type));
        b->barType = *t;
        b->showText = flag(QStringLiteral("ShowText"), true);
        b->color = color(QStringLiteral("Color"), Qt::black);
        if (!b->color.isValid() || b->color == Qt::white)
            b->color = Qt::black;
        QString text = attr(QStringLiteral("Text"));
        const QString expression = attr(QStringLiteral("Expression")).trimmed();
        if (!expression.isEmpty())
            text = u'[' + expression + u']';
        else if (!boundField().isEmpty())
            text = boundField();
        b->content = parseText(text, true, &b->aggregates);
        return b;
    }

    // Children and aggregate bands named by the page's bands must exist on the page; children never loop.
    void linkPage(TemplatePage &page) const
    {
        linkChildren(page);
        checkAggregateBands(page);
    }

    void linkChildren(TemplatePage &page) const
    {
        for (const auto &b : page.bands)
            if (!b->childName.isEmpty())
            {
                Band *c = page.findBand(b->childName);
                if (!c || c->kind != BandKind::Child || c == b.get())
                    throw ReportError(QStringLiteral("Banda filha %1 não encontrada.").arg(b->childName));
                b->child = c;
            }
        for (const auto &b : page.bands)
        {
            size_t steps = 0;
            for (const Band *c = b->child; c; c = c->child)
                if (++steps > page.bands.size())
                    throw ReportError(QStringLiteral("Bandas filhas em ciclo a partir de %1.").arg(b->name()));
        }
    }

    void checkAggregateBands(const TemplatePage &page) const
    {
        for (const auto &b : page.bands)
        {
            for (const auto &o : b->objects)
            {
                const auto *aggs =
                    o->type() == ReportObject::Type::Memo
                        ? &static_cast<MemoObject *>(o.get())->aggregates
                        : (o->type() == ReportObject::Type::Barcode ? &static_cast<BarcodeObject *>(o.get())->aggregates
                                                                    : nullptr);
                if (!aggs)
                    continue;
                for (const auto &use : *aggs)
                {
                    const QString &bandName = use.aggregate->bandName();
                    if (bandName.isEmpty())
                        continue;
                    const Band *db = page.findBand(bandName);
                    if (!db || db->kind != BandKind::MasterData)
                        throw ReportError(
                            QStringLiteral("Objeto %1: banda de dados %2 não encontrada.").arg(o->name(), bandName));
                }
            }
        }
    }

    QXmlStreamReader m_xml;
    QString m_pictureFolder;
    QSet<QString> m_names;
};

std::unique_ptr<ReportTemplate> parseTemplate(const QByteArray &xml, const QString &pictureFolder, QString *error)
{
    if (xml.size() > MaxTemplateBytes)
    {
        if (error)
            *error = QStringLiteral("Modelo de relatório grande demais.");
        return nullptr;
    }
    try
    {
        return TemplateParser(xml, pictureFolder).run();
    }
    catch (const ReportError &e)
    {
        if (error)
            *error = e.message();
        return nullptr;
    }
}
} // namespace report
