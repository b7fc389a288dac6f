/*
 * Lays a report's template out into prepared pages. Engine::prepare() builds one Layout, lets it
 * check datasets and fields, then runs it over each template page. Bands are grouped into sections
 * and aggregates tied to their data bands before the first sheet starts; then each section walks
 * its dataset, feeding aggregates and printing bands. A band's objects are rendered at band
 * coordinates at the end of the current page's item list and shifted into place afterwards, or
 * carried to a new page when they do not fit. Errors travel as exceptions, and prepare() drops the
 * pages of a failed run.
 */
#include "platform/report/ReportEngine.h"

#include "platform/report/Report.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTime>
#include <map>

namespace report
{
namespace
{
// Texts are measured at the layout's own resolution, 96 per inch.
const QImage &measureDevice()
{
    static const QImage img = []
    {
        QImage i(1, 1, QImage::Format_RGB32);
        // 96 dots per inch are 96 / 0.0254 = 3779.5 dots per metre, rounded to 3780.
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return img;
}

ReportError objectError(const QString &object, const QString &message)
{
    // Without an object name the message is passed on as it is.
    return ReportError(object.isEmpty() ? message : QStringLiteral("Objeto %1: %2").arg(object, message));
}

// Lines and pictures carry no aggregates: nullptr tells the caller to skip them.
const std::vector<AggregateUse> *aggregatesOf(const ReportObject &o)
{
    if (o.type() == ReportObject::Type::Memo)
        return &static_cast<const MemoObject &>(o).aggregates;
    if (o.type() == ReportObject::Type::Barcode)
        return &static_cast<const BarcodeObject &>(o).aggregates;
    return nullptr;
}

void forEachTextExpr(const TextTemplate &t, const std::function<void(const Expr &)> &fn)
{
    // A part with a null expression is literal text and has nothing to visit.
    for (const TextTemplate::Part &p : t.parts())
        if (!p.expr.isNull())
            fn(p.expr);
}

void forEachObjectExpr(const ReportObject &o, const std::function<void(const Expr &)> &fn)
{
    switch (o.type())
    {
    case ReportObject::Type::Memo:
        forEachTextExpr(static_cast<const MemoObject &>(o).content, fn);
        break;
    case ReportObject::Type::Barcode:
        forEachTextExpr(static_cast<const BarcodeObject &>(o).content, fn);
        break;
    case ReportObject::Type::Picture:
        forEachTextExpr(static_cast<const PictureObject &>(o).source, fn);
        break;
    case ReportObject::Type::Line:
        break;
    }
}

// One master data band with its group headers (outermost first) and the footer that closes each of them.
struct Section
{
    std::vector<Band *> headers;
    std::vector<Band *> footers; // footers[i] closes headers[i]; nullptr when it has none
    Band *master = nullptr;
};

// Serves one preparation. Expressions call back into field() and name(), so what they read depends
// on where the layout stands at that moment: the dataset's current record, m_line and the number
// of pages in m_out.
class Layout : public EvalContext
{
public:
    Layout(Report &r, const ReportTemplate &t, const QHash<QString, Dataset *> &datasets,
           const QHash<QString, QVariant> &variables, PreparedReport &out, std::vector<PreparedPage> spare)
        : m_report(r), m_template(t), m_datasets(datasets), m_variables(variables), m_out(out),
          m_spare(std::move(spare))
    {
    }

    void run()
    {
        for (const auto &page : m_template.pages)
            runPage(*page);
    }

    // Every band's dataset and every field read must exist before anything is laid out.
    void validate()
    {
        for (const auto &page : m_template.pages)
            for (const auto &band : page->bands)
            {
                if (band->kind == BandKind::MasterData)
                    checkDataset(band->name(), band->datasetName);
                if (!band->condition.isNull())
                    checkFields(band->name(), band->condition);
                for (const auto &o : band->objects)
                {
                    // Only dataset fields are checked ahead. An unknown [name] comes to light when
                    // name() is asked for it during the layout.
                    forEachObjectExpr(*o, [&](const Expr &e) { checkFields(o->name(), e); });
                    if (const auto *aggs = aggregatesOf(*o))
                        for (const auto &use : *aggs)
                            checkFields(o->name(), use.argument);
                }
            }
    }

    // Expressions read a field by the same two names on every row: the dataset and the field's position are
    // looked up once per name and kept for the rest of the layout.
    QVariant field(const QString &datasetName, const QString &fieldName) override
    {
        // The key is the address of the name's string object, which is cheaper to hash than its
        // text. The comparison that follows rebinds the entry when that address holds another
        // text.
        FieldBinding &b = m_fields[&fieldName];
        if (!b.dataset || !sameText(b.datasetName, datasetName) || !sameText(b.fieldName, fieldName))
        {
            Dataset *ds = m_datasets.value(datasetName.toLower());
            if (!ds)
                throw ReportError(QStringLiteral("Conjunto de dados desconhecido: %1.").arg(datasetName));
            if (!ds->hasField(fieldName))
                throw ReportError(QStringLiteral("Campo desconhecido: %1.\"%2\".").arg(datasetName, fieldName));
            b = {datasetName, fieldName, ds, ds->fieldIndex(fieldName)};
        }
        // A dataset without positions, such as UserDataset, is asked by name on each row.
        return b.index >= 0 ? b.dataset->valueAt(b.index) : b.dataset->value(fieldName);
    }

    QVariant name(const QString &n) override
    {
        const QString &key = lowered(n);
        // The page being laid out is already in the list, so the first one gives 1. Pages kept
        // from an earlier preparation count too: after five of them the next page is 6.
        if (key == QLatin1String("page#"))
            return qint64(m_out.pageCount());
        // The total is unknown until the last page is laid out, so a mark goes into the text in
        // its place.
        if (key == QLatin1String("totalpages#"))
            return QString(TotalPagesMark);
        if (key == QLatin1String("line#"))
            return m_line;
        if (key == QLatin1String("date"))
            return relogio::hoje();
        if (key == QLatin1String("time"))
            return relogio::hora();
        // The order decides which value wins: built-in names first, then the caller's variables,
        // then those defined in the template, and the window's callback last.
        if (const auto it = m_variables.constFind(key); it != m_variables.constEnd())
            return *it;
        for (const auto &[vname, expr] : m_template.variables)
            if (vname.compare(n, Qt::CaseInsensitive) == 0)
            {
                // A template variable may use other variables, so evaluation can come back here.
                // With A defined by B and B by A the depth passes 16 and the layout stops with an
                // error instead of exhausting the stack.
                if (m_variableDepth > 16)
                    throw ReportError(QStringLiteral("Variável definida por ela mesma: %1.").arg(n));
                ++m_variableDepth;
                const QVariant v = expr.eval(*this);
                --m_variableDepth;
                return v;
            }
        if (m_report.onGetValue)
            if (auto v = m_report.onGetValue(n))
                return *v;
        throw ReportError(QStringLiteral("Variável desconhecida: %1.").arg(n));
    }

    // The object being laid out, for error messages: its name in the template, not a copy per item.
    const QString *currentObject = nullptr;
    QString currentObjectName() const { return currentObject ? *currentObject : QString(); }

private:
    // The same text object: a copy holds the text's buffer, so an equal buffer address is the same text.
    static bool sameText(const QString &a, const QString &b)
    {
        // This works because the caches keep a copy of the text: while that copy holds the buffer,
        // another text cannot be allocated at the same address. Equal texts in different buffers
        // count as different, which costs just one more lookup.
        return a.constData() == b.constData() && a.size() == b.size();
    }

    const QString &lowered(const QString &n)
    {
        // Variable names are folded to lower case once per string object rather than on each row.
        auto &slot = m_lowered[&n];
        if (!sameText(slot.first, n))
            slot = {n, n.toLower()};
        return slot.second;
    }

    void checkDataset(const QString &object, const QString &name)
    {
        Dataset *ds = m_datasets.value(name.toLower());
        if (!ds)
            throw objectError(object, QStringLiteral("Conjunto de dados desconhecido: %1.").arg(name));
        // A closed query refuses every field name, so this check comes before hasField();
        // otherwise the user would be told that the field is unknown.
        if (!ds->isOpen())
            throw objectError(object, QStringLiteral("O conjunto de dados %1 não está aberto.").arg(name));
    }
    void checkFields(const QString &object, const Expr &e)
    {
        e.forEachField(
            [&](const QString &dsName, const QString &fieldName)
            {
                // Throws for an unknown dataset, so the lookup after it always finds one.
                checkDataset(object, dsName);
                if (!m_datasets.value(dsName.toLower())->hasField(fieldName))
                    throw objectError(object, QStringLiteral("Campo desconhecido: %1.\"%2\".").arg(dsName, fieldName));
            });
    }

    // ---- page set-up

    void runPage(const TemplatePage &tp)
    {
        // Clears what the template page before left behind. An error raised while the sections are
        // built then carries no stale object name.
        currentObject = nullptr;
        m_page = &tp;
        m_title = m_pageHeader = m_pageFooter = m_summary = nullptr;
        m_sections.clear();
        m_feedBefore.clear();
        m_feedAfter.clear();
        m_resetOnGroup.clear();
        m_resetOnPage.clear();
        m_openHeaders.clear();
        for (const auto &b : tp.bands)
        {
            Band **slot = b->kind == BandKind::ReportTitle     ? &m_title
                          : b->kind == BandKind::PageHeader    ? &m_pageHeader
                          : b->kind == BandKind::PageFooter    ? &m_pageFooter
                          : b->kind == BandKind::ReportSummary ? &m_summary
                                                               : nullptr;
            // Of several bands of the same kind the first one counts. Group and data bands have no
            // slot here and are handled by buildSections().
            if (slot && !*slot)
                *slot = b.get();
        }
        // Must come before bindAggregates(), which looks up an aggregate's default data band in
        // the sections.
        buildSections(tp);
        bindAggregates(tp);
        m_bandRoom = 0;
        for (const auto &b : tp.bands)
            m_bandRoom += b->objects.size();

        m_firstPage = true;
        startPage();
        // Sections follow one another on the same sheet: the next one starts where the last one
        // ended.
        for (const Section &s : m_sections)
            runSection(s);
        if (m_summary)
            printBand(m_summary);
        finishPage();
    }

    // Reads the bands in template order: group headers stand before their data band and group
    // footers after it. A footer before the first data band, or a header after the last, is an
    // error.
    void buildSections(const TemplatePage &tp)
    {
        std::vector<Band *> pendingHeaders;
        std::vector<Band *> footers;
        // Runs when the next data band appears and once more at the end, since the footers
        // collected so far belong to the section that is ending.
        const auto closeSection = [&]
        {
            if (m_sections.empty())
                return;
            Section &s = m_sections.back();
            s.footers.assign(s.headers.size(), nullptr);
            for (size_t k = 0; k < footers.size(); ++k)
            {
                if (k >= s.headers.size())
                    throw ReportError(QStringLiteral("Rodapé de grupo %1 sem cabeçalho.").arg(footers[k]->name()));
                // Footers are written innermost first, the reverse of the headers. With headers
                // H1, H2 and footers F2, F1, F2 goes to slot 1 and F1 to slot 0. A single footer
                // closes the innermost header.
                s.footers[s.headers.size() - 1 - k] = footers[k];
            }
            footers.clear();
        };
        for (const auto &b : tp.bands)
        {
            if (b->kind == BandKind::GroupHeader)
                pendingHeaders.push_back(b.get());
            else if (b->kind == BandKind::MasterData)
            {
                closeSection();
                // The headers gathered so far become this section's, outermost first; its footers
                // are filled in when it closes.
                m_sections.push_back({pendingHeaders, {}, b.get()});
                pendingHeaders.clear();
            }
            else if (b->kind == BandKind::GroupFooter)
            {
                if (m_sections.empty())
                    throw ReportError(QStringLiteral("Rodapé de grupo %1 sem banda de dados.").arg(b->name()));
                footers.push_back(b.get());
            }
        }
        closeSection();
        if (!pendingHeaders.empty())
            throw ReportError(
                QStringLiteral("Cabeçalho de grupo %1 sem banda de dados.").arg(pendingHeaders.front()->name()));
    }

    // A child band counts as the band it follows.
    const Band *effective(const Band *b) const
    {
        // A chain of children is climbed one parent at a time. The guard ends the walk if the
        // children form a ring.
        for (int guard = 0; b->kind == BandKind::Child && guard < 64; ++guard)
        {
            const Band *parent = nullptr;
            for (const auto &p : m_page->bands)
                if (p->child == b)
                    parent = p.get();
            if (!parent)
                break;
            b = parent;
        }
        return b;
    }

    // The data band that feeds an aggregate naming no band: the one of the section its own band
    // belongs to. Bands outside the sections, such as the summary or the page footer, take the
    // first section's.
    const Band *defaultMaster(const Band *b) const
    {
        for (const Section &s : m_sections)
        {
            if (s.master == b || std::find(s.headers.begin(), s.headers.end(), b) != s.headers.end() ||
                std::find(s.footers.begin(), s.footers.end(), b) != s.footers.end())
                return s.master;
        }
        return m_sections.empty() ? nullptr : m_sections.front().master;
    }

    void bindAggregates(const TemplatePage &tp)
    {
        for (const auto &b : tp.bands)
        {
            const Band *owner = effective(b.get());
            for (const auto &o : b->objects)
            {
                const auto *aggs = aggregatesOf(*o);
                if (!aggs)
                    continue;
                for (const AggregateUse &use : *aggs)
                {
                    // Aggregates live in the template and outlast a preparation, so totals left by
                    // the previous one must go.
                    use.aggregate->reset();
                    const QString &bandName = use.aggregate->bandName();
                    const Band *master = bandName.isEmpty() ? defaultMaster(owner) : tp.findBand(bandName);
                    if (!master)
                        continue;
                    // Page footer aggregates are fed after the record's band is printed, the
                    // others before it. A running total inside the data band therefore already
                    // includes its own record.
                    auto &feeds = owner->kind == BandKind::PageFooter ? m_feedAfter : m_feedBefore;
                    feeds[master].push_back({use, o->name()});
                    // Group totals restart with each group and page totals with each page.
                    // Aggregates in other bands, such as the summary, keep adding up through the
                    // whole section.
                    if (owner->kind == BandKind::GroupFooter)
                        m_resetOnGroup[owner].push_back(use.aggregate.get());
                    else if (owner->kind == BandKind::PageFooter)
                        m_resetOnPage.push_back(use.aggregate.get());
                }
            }
        }
    }

    // ---- pages

    double pageWidthPx() const { return m_page->paperMm.width() * PixelsPerMm; }
    double pageHeightPx() const { return m_page->paperMm.height() * PixelsPerMm; }

    void startPage()
    {
        // Pages of a long listing hold about as many items as the one before: growing each page's list from
        // empty moved every item several times.
        const size_t previous = m_out.pages.empty() ? 0 : m_out.pages.back().items.size();
        if (m_spare.empty())
            m_out.pages.push_back({m_page->paperMm, {}});
        else
        {
            // The item lists of the report prepared before are taken again: their memory is already the process's.
            m_out.pages.push_back(std::move(m_spare.back()));
            m_spare.pop_back();
            m_out.pages.back().sizeMm = m_page->paperMm;
            // Clearing drops the old items but keeps the list's memory, which is the reason for
            // reusing the page.
            m_out.pages.back().items.clear();
        }
        // Room for the band that goes over the bottom too: it is laid out into the page before it moves on.
        m_out.pages.back().items.reserve(previous + m_bandRoom);
        m_y = m_page->marginsMm.top() * PixelsPerMm;
        m_x0 = m_page->marginsMm.left() * PixelsPerMm;
        m_printableWidth = pageWidthPx() - (m_page->marginsMm.left() + m_page->marginsMm.right()) * PixelsPerMm;
        // On a page 1000 high with a bottom margin of 40 and a visible footer of 30, m_footerTop
        // ends at 930: bands break there and the footer starts there.
        m_footerTop = pageHeightPx() - m_page->marginsMm.bottom() * PixelsPerMm;
        if (m_pageFooter && m_pageFooter->isVisible())
            m_footerTop -= m_pageFooter->height;
        m_bottom = m_footerTop;
        m_col = 0;
        m_colRowHeight = 0;
        // By now newPage() has printed the footer of the page before, so its totals are no longer
        // needed.
        for (Aggregate *a : m_resetOnPage)
            a->reset();
        m_contentTop = -1; // nothing may break the page while its top bands are printed
        // The title stands above the page header, on the first sheet of each template page.
        if (m_firstPage && m_title)
            printBand(m_title, true);
        m_firstPage = false;
        if (m_pageHeader)
            printBand(m_pageHeader, true);
        // Groups still open continue on this page, so their headers are repeated, outermost first,
        // when they ask for it.
        for (Band *h : m_openHeaders)
            if (h->reprintOnNewPage)
                printBand(h, true);
        // From here on a band may break the page. atTop() compares with this height to tell
        // whether anything stands below the top bands.
        m_contentTop = m_y;
    }

    void finishPage()
    {
        flushColumns();
        if (m_pageFooter)
        {
            // The footer has a fixed place at the bottom, wherever the last band ended.
            m_y = m_footerTop;
            printBand(m_pageFooter, true);
        }
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // A band at the top is printed there even when it is taller than the page: moving it would
    // only repeat the same situation on the next page. The 0.01 absorbs rounding in the added
    // heights.
    bool atTop() const { return m_contentTop < 0 || m_y <= m_contentTop + 0.01; }

    // Ends a partly filled row of columns. m_y stays at the row's top while the row fills, so it
    // must be moved down by the tallest band before anything is placed below.
    void flushColumns()
    {
        if (m_col == 0)
            return;
        m_y += m_colRowHeight;
        m_col = 0;
        m_colRowHeight = 0;
    }

    // ---- data

    void runSection(const Section &s)
    {
        // validate() has already made sure that this dataset exists and is open.
        Dataset *ds = m_datasets.value(s.master->datasetName.toLower());
        const size_t n = s.headers.size();
        ds->First();
        m_line = 0;
        QStringList previous;
        bool first = true;
        while (!ds->Eof())
        {
            QStringList keys;
            for (Band *h : s.headers)
            {
                // Lets an error in the group's condition be reported under the header's name.
                currentObject = &h->name();
                keys << toText(h->condition.eval(*this));
            }
            // Index of the outermost group that starts anew, or -1 for none; the first record
            // opens all of them. Going from (A, X) to (A, Y) gives 1 and restarts the inner group
            // alone, while (A, X) to (B, X) gives 0 and restarts both although the inner key is
            // the same.
            int changed = first && n > 0 ? 0 : -1;
            for (size_t k = 0; !first && k < n && changed < 0; ++k)
                if (keys[int(k)] != previous[int(k)])
                    changed = int(k);
            if (!first && changed >= 0)
            {
                // Footers show the group that ends: the previous record.
                ds->Prior();
                closeGroups(s, size_t(changed));
                // Returns to the record whose keys were just read; the new headers and the data
                // band show that one.
                ds->Next();
            }
            // Groups open from the outside in, and before the record is fed, so their totals
            // restart in time to count it.
            if (changed >= 0)
                for (size_t i = size_t(changed); i < n; ++i)
                    openGroup(s, i);
            previous = keys;
            first = false;

            ++m_line;
            feed(m_feedBefore[s.master]);
            printBand(s.master);
            // The band may have started a new page. If record 11 does not fit, page 1's footer is
            // printed with the total of ten records, the total is reset, and only now is record 11
            // added, to page 2.
            feed(m_feedAfter[s.master]);
            ds->Next();
        }
        // An empty dataset opened no group, so there is none to close and no group band is
        // printed.
        if (!first)
        {
            ds->Prior(); // footers and the summary read the last record
            closeGroups(s, 0);
        }
        flushColumns();
    }

    void openGroup(const Section &s, size_t i)
    {
        // The totals restart when a group opens rather than when it closes. The footer can thus
        // still read them while it is printed.
        if (Band *f = s.footers[i])
            for (Aggregate *a : m_resetOnGroup[f])
                a->reset();
        Band *h = s.headers[i];
        // An unfinished row of columns has not moved m_y yet. It is closed first so that atTop()
        // sees the true position.
        flushColumns();
        // A header already at the top stays there; another page would leave this one without
        // content.
        if (h->startNewPage && !atTop())
            newPage();
        printBand(h);
        // Added after printing: if the header itself moves to a new page, startPage() must not
        // print it there a second time.
        m_openHeaders.push_back(h);
    }

    void closeGroups(const Section &s, size_t from)
    {
        flushColumns();
        // Innermost footer first: with two groups and from = 0 the order is 1, then 0.
        for (size_t i = s.headers.size(); i-- > from;)
            if (Band *f = s.footers[i])
                printBand(f);
        // Shortened only after the footers are printed. A footer that moves to a new page then
        // still finds its group's headers repeated above it.
        if (m_openHeaders.size() > from)
            m_openHeaders.resize(from);
    }

    struct Feed
    {
        AggregateUse use;
        QString object;
    };

    void feed(const std::vector<Feed> &feeds)
    {
        for (const Feed &f : feeds)
        {
            // The object's own name is kept with the feed because the band being printed is not
            // the one that holds the aggregate.
            currentObject = &f.object;
            // An aggregate without an argument receives a null value for each record.
            f.use.aggregate->add(f.use.argument.isNull() ? QVariant() : f.use.argument.eval(*this));
        }
    }

    // ---- bands

    void printBand(Band *b, bool noBreak = false)
    {
        currentObject = &b->name();
        // Called before the visibility test because the window may hide or show the band here.
        if (m_report.onBeforePrint)
            m_report.onBeforePrint(*b);
        // Returning here also leaves out the child bands, which are printed at the end of this
        // method.
        if (!b->isVisible())
            return;
        // Laid out straight into the page; moved only when the band goes to the next one.
        size_t start = m_out.pages.back().items.size();
        double height = b->height;
        renderObjects(*b, m_out.pages.back().items, height);
        // Child bands are marked with the kind of the band they follow.
        const BandKind kind = effective(b)->kind;
        if (b->kind == BandKind::MasterData && b->columns > 1)
        {
            const double gap = b->columnGap;
            // Without a fixed width the columns share the printable width: 700 with three columns
            // and a gap of 20 gives (700 - 40) / 3 = 220, and the columns start at 0, 240 and 480.
            const double width =
                b->columnWidth > 0 ? b->columnWidth : (m_printableWidth - gap * (b->columns - 1)) / b->columns;
            // The break is tested in the first column only; the remaining bands of the row stay
            // beside it.
            if (m_col == 0 && !noBreak && m_y + height > m_bottom + 0.01 && !atTop())
                start = newPageWith(start);
            place(start, m_x0 + m_col * (width + gap), m_y, kind);
            m_colRowHeight = qMax(m_colRowHeight, height);
            if (++m_col >= b->columns)
                flushColumns();
        }
        else
        {
            flushColumns();
            // A band that asks for a new page does not get one when it already stands at the top.
            if (!noBreak && !atTop() && (b->startNewPage || m_y + height > m_bottom + 0.01))
                start = newPageWith(start);
            place(start, m_x0, m_y, kind);
            m_y += height;
        }
        // The child is placed as a band of its own, so it may move to the next page while its
        // parent stays.
        if (b->child)
            printBand(b->child, noBreak);
    }

    // Starts a page and carries over the items of the page before from start on; where they begin on the new page.
    size_t newPageWith(size_t start)
    {
        // Borrows a list kept from earlier breaks, and gives it back below, so that a long report
        // does not allocate one for each page.
        ItemList carried = std::move(m_carried);
        auto &old = m_out.pages.back().items;
        carried.assign(std::make_move_iterator(old.begin() + qsizetype(start)), std::make_move_iterator(old.end()));
        // Removed before newPage(), which adds the old page's footer to this same list.
        old.erase(old.begin() + qsizetype(start), old.end());
        newPage();
        // Fetched again: adding a page may have moved the page list in memory, so the reference to
        // the old items is no longer valid.
        auto &dest = m_out.pages.back().items;
        // The new page's top bands come first. If they left five items, the carried ones start at
        // index 5, and that is what place() needs.
        const size_t at = dest.size();
        for (PreparedItem &it : carried)
            dest.push_back(std::move(it));
        carried.clear();
        m_carried = std::move(carried);
        return at;
    }

    // Turns band coordinates into page coordinates for the items from start to the end of the last
    // page. It must run once per band, as each call shifts the items again.
    void place(size_t start, double x, double y, BandKind kind)
    {
        auto &items = m_out.pages.back().items;
        for (size_t i = start; i < items.size(); ++i)
        {
            items[i].rect.translate(x, y);
            items[i].band = kind;
        }
    }

    // Joins literals and formatted values. single, when given, receives the raw value of the last
    // expression, so it stands for the whole text only when there is one expression.
    QString evalText(const TextTemplate &t, const DisplayFormat &format, QVariant *single)
    {
        const auto &parts = t.parts();
        if (parts.size() == 1 && parts[0].expr.isNull())
            return parts[0].literal; // a fixed text shares the template's
        QString out;
        for (const TextTemplate::Part &p : t.parts())
        {
            if (p.expr.isNull())
            {
                out += p.literal;
                continue;
            }
            const QVariant v = p.expr.eval(*this);
            if (single)
                *single = v;
            out += formatValue(v, format);
        }
        return out;
    }

    // What an object of a band showed last, the value it showed it for, and its format's decimal places (the same
    // on every row).
    struct ObjectMemory
    {
        QString lastText;
        QVariant lastValue;
        qint16 decimals = 0;
        bool decimalsKnown = false;
        // False until a value has been shown, and for texts made of several parts, which are put
        // together anew on each row.
        bool valueKnown = false;
    };

    // The same value as the one before, to the bit (a text with its nullness): its text is then the same too.
    static bool sameValue(const QVariant &a, const QVariant &b)
    {
        // The casts below read the stored object directly and depend on both values having the
        // same type.
        if (a.metaType() != b.metaType())
            return false;
        if (a.typeId() == QMetaType::QString)
        {
            const auto &x = *static_cast<const QString *>(a.constData());
            const auto &y = *static_cast<const QString *>(b.constData());
            // A null text and an empty one compare equal in Qt, yet they are kept apart here
            // because the format may treat them differently.
            return x.isNull() == y.isNull() && x == y;
        }
        if (a.typeId() == QMetaType::LongLong)
            return a.toLongLong() == b.toLongLong();
        if (a.metaType() == QMetaType::fromType<Money>())
            return *static_cast<const Money *>(a.constData()) == *static_cast<const Money *>(b.constData());
        // Values of other types count as different, so their text is simply made again.
        return false;
    }

    std::vector<ObjectMemory> &memoryOf(const Band &b)
    {
        // Data bands often repeat, so the last band's entry is kept at hand. The pointer stays
        // valid while other bands are added, because a std::map does not move its elements.
        if (&b != m_memoryBand)
        {
            m_memoryBand = &b;
            m_bandMemory = &m_objectMemory[&b];
            // One entry per object, in the same order, so that index i serves both lists.
            if (m_bandMemory->size() != b.objects.size())
                m_bandMemory->assign(b.objects.size(), {});
        }
        return *m_bandMemory;
    }

    void renderObjects(const Band &b, ItemList &items, double &height)
    {
        std::vector<ObjectMemory> &memory = memoryOf(b);
        for (size_t i = 0; i < b.objects.size(); ++i)
        {
            const auto &obj = b.objects[i];
            currentObject = &obj->name();
            // The window may hide the object or change its content here, so this precedes both the
            // visibility test and the rendering. A hidden object leaves no item.
            if (m_report.onBeforePrint)
                m_report.onBeforePrint(*obj);
            if (!obj->isVisible())
                continue;
            PreparedItem &it = items.emplace_back();
            // Still relative to the band; place() adds the position on the page.
            it.rect = obj->rect;
            switch (obj->type())
            {
            case ReportObject::Type::Memo:
                renderMemo(b, static_cast<const MemoObject &>(*obj), it, memory[i]);
                break;
            case ReportObject::Type::Line:
            {
                const auto &l = static_cast<const LineObject &>(*obj);
                it.kind = PreparedItem::Kind::Line;
                it.lineWidth = l.width;
                it.color = l.color.rgba();
                break;
            }
            case ReportObject::Type::Picture:
                renderPicture(static_cast<const PictureObject &>(*obj), it);
                break;
            case ReportObject::Type::Barcode:
            {
                const auto &bc = static_cast<const BarcodeObject &>(*obj);
                it.kind = PreparedItem::Kind::Barcode;
                it.text = evalText(bc.content, DisplayFormat(), nullptr);
                it.barType = bc.barType;
                it.color = bc.color.rgba();
                it.barcode = std::make_shared<const BarcodeShape>(encodeBarcode(bc.barType, it.text, bc.showText));
                break;
            }
            }
            // A stretched band grows to its lowest item but does not shrink: with a height of 20,
            // an item from 2 to 47 makes it 47.
            if (b.stretched)
                height = qMax(height, it.rect.bottom());
        }
    }

    void renderMemo(const Band &b, const MemoObject &m, PreparedItem &it, ObjectMemory &memory)
    {
        QVariant single;
        it.kind = PreparedItem::Kind::Text;
        // A column often shows the same value row after row (a date, a cost, a product in each store): its text is
        // the one made for it before, unless a window's callback may change the format.
        const bool oneValue = m.content.isSingleExpression() && !m_report.onBeforePrint;
        // Evaluated before any formatting, so that an unchanged value can skip it.
        if (oneValue)
            single = m.content.parts()[0].expr.eval(*this);
        if (oneValue && memory.valueKnown && sameValue(single, memory.lastValue))
            it.text = memory.lastText;
        else
        {
            // A text of several parts goes through evalText(), which formats each value inside it.
            it.text = oneValue ? formatValue(single, m.format) : evalText(m.content, m.format, &single);
            // A value may break its lines with CR LF or a carriage return alone; the item breaks them with LF only.
            if (it.text.contains(u'\r'))
                it.text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
            // The same text for another value: the item shares the text shown before rather than keeping a copy.
            if (it.text == memory.lastText)
                it.text = memory.lastText;
            else
                memory.lastText = it.text;
            // The value of a mixed text is not kept, as it would not tell whether the rest of the
            // text has changed.
            memory.lastValue = oneValue ? single : QVariant();
            memory.valueKnown = oneValue;
        }
        if (m.content.isSingleExpression())
        {
            // When the value is itself the text shown, both share one buffer instead of holding
            // two copies.
            if (single.typeId() == QMetaType::QString && *static_cast<const QString *>(single.constData()) == it.text)
                single = QVariant(it.text);
            // The raw value travels beside the text when the content is a single expression;
            // otherwise the item's value stays unset.
            it.value = std::move(single);
        }
        if (!memory.decimalsKnown || m_report.onBeforePrint) // a window's callback may change the format
        {
            memory.decimals = qint16(formatDecimals(m.format));
            memory.decimalsKnown = true;
        }
        it.decimals = memory.decimals;
        it.style = m.style;
        // Measuring is needed only when both the band and the memo may stretch and there is text
        // to measure.
        if (!b.stretched || !m.stretch || it.text.isEmpty())
            return;
        const TextStyle &s = *m.style;
        // Measured as it is painted, long words broken inside the box included.
        QImage device = measureDevice();
        // The painter works on a local copy, since painting needs a writable image and the shared
        // one is constant.
        QPainter p(&device);
        p.setFont(s.font);
        // The text has the box less a gap on both sides: a box 100 wide with a gapX of 2 leaves
        // 96. At least 1 is kept for very narrow boxes.
        const double width = qMax(1.0, it.rect.width() - 2 * s.gapX);
        // The height of 1e6 stands for no limit, so that the result is what the wrapped text
        // really takes up.
        const double needed = p.boundingRect(QRectF(0, 0, width, 1e6), it.text, s.textOption()).height() + 2 * s.gapY;
        // The box only grows; a short text keeps the height set in the template.
        if (needed > it.rect.height())
            it.rect.setHeight(needed);
    }

    void renderPicture(const PictureObject &p, PreparedItem &it)
    {
        it.kind = PreparedItem::Kind::Picture;
        it.image = p.image;
        it.keepAspect = p.keepAspect;
        it.center = p.center;
        it.stretched = p.stretched;
        // A picture already set, by the template or by the window's callback, wins over the source
        // expression.
        if (!p.image.isNull() || p.source.parts().empty())
            return;
        QVariant v;
        // Only the raw value matters here; the text it returns is dropped.
        evalText(p.source, DisplayFormat(), &v);
        if (v.typeId() == QMetaType::QImage)
            it.image = v.value<QImage>();
        else if (v.typeId() == QMetaType::QByteArray)
            it.image = QImage::fromData(v.toByteArray());
    }

    Report &m_report;
    const ReportTemplate &m_template;
    const QHash<QString, Dataset *> &m_datasets;
    const QHash<QString, QVariant> &m_variables;
    PreparedReport &m_out;

    const TemplatePage *m_page = nullptr;
    Band *m_title = nullptr;
    Band *m_pageHeader = nullptr;
    Band *m_pageFooter = nullptr;
    Band *m_summary = nullptr;
    std::vector<Section> m_sections;
    // Keyed by the data band whose records feed them.
    std::map<const Band *, std::vector<Feed>> m_feedBefore;
    std::map<const Band *, std::vector<Feed>> m_feedAfter;
    // Keyed by group footer; openGroup() resets them when the group starts.
    std::map<const Band *, std::vector<Aggregate *>> m_resetOnGroup;
    std::vector<Aggregate *> m_resetOnPage;
    // Outermost first; used to repeat headers on a new page.
    std::vector<Band *> m_openHeaders;

    bool m_firstPage = true;
    double m_x0 = 0;
    double m_y = 0;
    double m_bottom = 0;
    double m_footerTop = 0;
    // Negative while a page's top bands are printed, which makes atTop() true.
    double m_contentTop = 0;
    double m_printableWidth = 0;
    // The next column to fill; 0 means that no row is open.
    int m_col = 0;
    double m_colRowHeight = 0;
    size_t m_bandRoom = 0; // items of every band of the page: more than one band and its children lay out
    qint64 m_line = 0;
    int m_variableDepth = 0;

    struct FieldBinding
    {
        QString datasetName;
        QString fieldName;
        Dataset *dataset = nullptr;
        int index = -1; // -1: the dataset answers by name
    };
    QHash<const QString *, FieldBinding> m_fields;
    QHash<const QString *, std::pair<QString, QString>> m_lowered;
    ItemList m_carried;
    std::map<const Band *, std::vector<ObjectMemory>> m_objectMemory;
    const Band *m_memoryBand = nullptr;
    std::vector<ObjectMemory> *m_bandMemory = nullptr;
    std::vector<PreparedPage> m_spare; // pages of the previous preparation, to be laid out again
};
} // namespace

// Replaces the prepared pages or, with clearPrevious false, adds to them. On failure the pages
// added are removed and the error is thrown on to the caller.
void Engine::prepare(Report &r, bool clearPrevious)
{
    std::vector<PreparedPage> spare;
    if (clearPrevious)
    {
        // The old pages are handed to the layout for reuse, so the previous preparation is gone
        // even when this one fails.
        spare = std::move(r.m_prepared.pages);
        r.m_prepared.clear();
        r.m_prepared.pages.reserve(spare.size());
    }
    // Pages to keep if the layout fails: 0 after a clear, otherwise those prepared earlier.
    const size_t before = r.m_prepared.pages.size();
    const QHash<QString, Dataset *> datasets = r.liveDatasets();
    Layout layout(r, *r.m_template, datasets, r.m_variables, r.m_prepared, std::move(spare));
    try
    {
        layout.validate();
    }
    catch (const ReportError &)
    {
        r.m_prepared.pages.resize(before);
        // Passed on unchanged, because the checks have already put the object's name into the
        // message.
        throw;
    }
    try
    {
        layout.run();
    }
    catch (const ReportError &e)
    {
        r.m_prepared.pages.resize(before); // no half-prepared pages
        // Errors raised during the layout do not name their object; the one being worked on is
        // added here.
        throw objectError(layout.currentObjectName(), e.message());
    }
    catch (const std::exception &e)
    {
        // A window's callback or a dataset failed (a database error, for one).
        r.m_prepared.pages.resize(before);
        throw objectError(layout.currentObjectName(), QString::fromUtf8(e.what()));
    }
}
} // namespace report
