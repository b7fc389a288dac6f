/*
 * Loads an INI file into a list of blocks, each a list of lines, and answers lookups through two
 * levels of case-folded hashes. The constructor does all the reading; later calls work on memory
 * until save() writes the lines out. Lines that carry no key stay in the lists too, because saving
 * is done from those lists alone. The hashes hold positions in the vectors, so a method that
 * inserts or erases must bring the matching index up to date.
 */
#include "platform/sys/IniFile.h"

#include "platform/sys/TextoSaida.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace
{
QString folded(const QString &name)
{
    return name.toCaseFolded();
}

// The lines' bytes, split as textfile::splitLines splits a text (CR and LF are never part of another character
// in the encodings read here).
QList<QByteArray> linhas(QByteArrayView b)
{
    QList<QByteArray> out;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < b.size(); ++i)
        if (b[i] == '\r' || b[i] == '\n')
        {
            out << b.sliced(inicio, i - inicio).toByteArray();
            // CR LF is one line end: "a\r\nb" gives "a" and "b" with no empty line between them.
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n')
                ++i;
            inicio = i + 1;
        }
    if (inicio < b.size())
        out << b.sliced(inicio).toByteArray();
    return out;
}
}

IniFile::IniFile(QString path, CodePage cp) : m_path(std::move(path)), m_cp(cp)
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Read one byte over the limit, never the whole of a file that may be huge or endless.
    const QByteArray bytes = f.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
    {
        m_tooLarge = true;
        return;
    }
    m_exists = true;
    // Notepad saves "UTF-8" with a byte order mark: read as the code page, it would hide the first header.
    const qsizetype bom = codepage::bomLength(bytes.constData(), bytes.size());
    m_utf8 = bom > 0;
    // This block takes the lines before the first header. Being unnamed, it stays out of m_index,
    // so no lookup reaches it.
    Section *current = &addSection(QString(), QString(), false);
    int number = 0;
    for (const QByteArray &lineBytes : linhas(QByteArrayView(bytes).sliced(bom)))
    {
        // Decoding line by line keeps each line's original bytes beside its text, for save() to
        // return unchanged.
        const QString raw = codepage::decode(lineBytes, m_utf8 ? CodePage::Utf8 : m_cp);
        ++number;
        const QString line = raw.trimmed();
        const bool nul = raw.contains(QChar(u'\0'));
        if (nul && m_erro.isEmpty())
            m_erro = QStringLiteral("%1: a linha %2 tem um byte nulo e não foi lida")
                         .arg(QFileInfo(m_path).fileName())
                         .arg(number);
        if (line.startsWith(u'['))
        {
            // For "[ Geral ]" close is 8, mid(1, 7) gives " Geral " and trimming leaves "Geral".
            // current is taken anew from addSection because growing m_sections may move its
            // elements.
            const int close = line.indexOf(u']');
            // a broken header: its keys belong nowhere
            current = close < 0 || nul ? &addSection(QString(), QString(), false)
                                       : &addSection(line.mid(1, close - 1).trimmed(), raw);
            current->headerBytes = lineBytes;
            // save() writes a header only for a named block, so a broken header must be stored as
            // a plain line or it would be lost.
            if (!current->named)
                current->entries.push_back({{}, {}, raw, false, lineBytes, true});
            continue;
        }
        const int eq = line.indexOf(u'=');
        const bool comment = line.startsWith(u';') || line.startsWith(u'#');
        Entry e{{}, {}, raw, false, lineBytes, true};
        // eq > 0 asks for at least one character before the sign, so "=x" stays a plain line. The
        // first "=" divides: "a=b=c" gives key "a" and value "b=c".
        if (current->named && !nul && !comment && eq > 0)
        {
            e.key = line.left(eq).trimmed();
            // The first occurrence wins, as the Windows reader does; later ones are kept as lines.
            const QString k = folded(e.key);
            if (!current->index.contains(k))
            {
                e.value = line.mid(eq + 1).trimmed();
                e.entry = true;
                // Taken before the push_back below, so the size is the position this entry is
                // about to get.
                current->index.insert(k, current->entries.size());
            }
        }
        current->entries.push_back(std::move(e));
    }
}

// The pointer leads into the entries vector, so an insertion or erasure there makes it invalid.
const IniFile::Entry *IniFile::Section::find(const QString &key) const
{
    const auto it = index.constFind(folded(key));
    return it == index.cend() ? nullptr : &entries[*it];
}

IniFile::Entry *IniFile::Section::find(const QString &key)
{
    const auto it = index.constFind(folded(key));
    return it == index.cend() ? nullptr : &entries[*it];
}

// Rebuilds key positions with the rule used on loading: the first entry with a key wins.
void IniFile::Section::reindex()
{
    index.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].entry && !index.contains(folded(entries[i].key)))
            index.insert(folded(entries[i].key), i);
}

// Walks the blocks in file order, so each list of positions ascends and its front stays the first
// block of that name.
void IniFile::reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].named)
            m_index[folded(m_sections[i].name)].push_back(i);
}

IniFile::Section &IniFile::addSection(const QString &name, const QString &header, bool named)
{
    Section s;
    s.name = name;
    s.header = header;
    s.named = named;
    // The size before the push is the new block's position.
    if (s.named)
        m_index[folded(name)].push_back(m_sections.size());
    m_sections.push_back(std::move(s));
    return m_sections.back();
}

bool IniFile::exists() const
{
    return m_exists;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto it = m_index.constFind(folded(name));
    // A list in m_index is created together with its first position, so front() has an element to
    // give.
    return it == m_index.cend() ? nullptr : &m_sections[it->front()];
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    const auto it = m_index.constFind(folded(name));
    return it == m_index.cend() ? nullptr : &m_sections[it->front()];
}

// A section named twice reads as one: its first block's key first.
const IniFile::Entry *IniFile::findEntry(const QString &section, const QString &key) const
{
    const auto it = m_index.constFind(folded(section));
    if (it != m_index.cend())
        for (const size_t i : *it)
            if (const Entry *e = m_sections[i].find(key))
                return e;
    return nullptr;
}

// The const overload does the search; the cast is allowed because this object is not const here.
IniFile::Entry *IniFile::findEntry(const QString &section, const QString &key)
{
    return const_cast<Entry *>(std::as_const(*this).findEntry(section, key));
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Entry *e = findEntry(section, key))
        return e->value;
    return defaultValue;
}

// A missing key, an empty value, text that is no number and a number outside int all give
// defaultValue.
int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    const int v = readString(section, key).toInt(&ok);
    return ok ? v : defaultValue;
}

// Just the exact text "0" is false: "00" and "false" both read as true.
bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const QString v = readString(section, key);
    if (v.isEmpty())
        return defaultValue;
    return v != u'0';
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findEntry(section, key) != nullptr;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

// Comparing addresses lists a repeated name once, at its first block and in that block's spelling.
QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        if (s.named && findSection(s.name) == &s)
            out << s.name;
    return out;
}

// A key found in two blocks of the same name is listed once: for the later one findEntry returns
// the earlier entry, and the addresses differ.
QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const auto it = m_index.constFind(folded(section));
    if (it != m_index.cend())
        for (const size_t i : *it)
            for (const Entry &e : m_sections[i].entries)
                if (e.entry && findEntry(section, e.key) == &e)
                    out << e.key;
    return out;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Converted as the file holds it: a line break (or any control character) a blank, since it would forge
    // further keys.
    QString clean;
    if (m_utf8 || m_cp == CodePage::Utf8)
        clean = saida::semControles(value);
    else
        clean = saida::converte(value,
                                m_cp == CodePage::Latin1 ? saida::Repertorio::Latin1 : saida::Repertorio::Windows1252);
    if (Entry *e = findEntry(section, key))
    {
        // An equal value leaves the line alone, so "Nome = Ana" keeps its spacing. A changed one
        // becomes "Nome=Bia", with the key spelled as in the file, and clearing lida makes save()
        // encode the new line instead of the old bytes.
        if (e->value != clean)
        {
            e->value = clean;
            e->line = e->key + u'=' + clean;
            e->lida = false;
        }
        return;
    }
    Section *s = findSection(section);
    if (!s)
        s = &addSection(section);
    // after the section's last key, before the blank lines that part it from the next one
    size_t at = s->entries.size();
    // With a key, a comment and two blank lines, at goes from 4 to 2; comments stop the walk as
    // keys do.
    while (at > 0 && !s->entries[at - 1].entry && s->entries[at - 1].line.trimmed().isEmpty())
        --at;
    s->entries.insert(s->entries.begin() + qsizetype(at), {key, clean, key + u'=' + clean, true, {}, false});
    // Without this the next lookup would miss the new key, and writing it again would add a second
    // line.
    s->reindex();
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    const auto it = m_index.constFind(folded(section));
    if (it == m_index.cend())
        return;
    // Every block of the name is visited, or a key in a later block would show through once the
    // first was gone.
    for (const size_t i : *it)
    {
        Section &s = m_sections[i];
        std::erase_if(s.entries, [&](const Entry &e) { return e.entry && folded(e.key) == folded(key); });
        s.reindex();
    }
}

void IniFile::eraseSection(const QString &section)
{
    // The blocks go with their comments and blank lines. Unnamed blocks stay, even when the name
    // asked for is empty.
    std::erase_if(m_sections, [&](const Section &s) { return s.named && folded(s.name) == folded(section); });
    // Erasing shifts the positions of the blocks that follow, so the old index cannot be kept.
    reindex();
}

bool IniFile::save(QString *error, QFileDevice::Permissions permissions) const
{
    // The mark is put back so that the next load again recognises the file as UTF-8.
    QByteArray out = m_utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const CodePage cp = m_utf8 ? CodePage::Utf8 : m_cp;
    // Starting as true spares the first block a leading blank line, even when the byte order mark
    // has already made out non-empty.
    bool blankBefore = true;
    const auto put = [&](const QByteArray &bytes, bool blank)
    {
        out += bytes;
        out += "\r\n";
        blankBefore = blank;
    };
    for (const Section &s : m_sections)
    {
        if (s.named)
        {
            // a section of our own stands apart from what comes before it
            if (s.header.isEmpty() && !out.isEmpty() && !blankBefore)
                put({}, true);
            if (s.header.isEmpty())
                put(codepage::encode(u'[' + s.name + u']', cp), false);
            else
                put(s.headerBytes, false);
        }
        for (const Entry &e : s.entries)
            put(e.lida ? e.bytes : codepage::encode(e.line, cp), e.line.trimmed().isEmpty());
    }
    return textfile::writeBytes(m_path, out, error, permissions);
}
