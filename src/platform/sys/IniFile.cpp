#include "platform/sys/IniFile.h"

#include <QFile>

namespace
{
QString folded(const QString &name)
{
    return name.toCaseFolded();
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
    Section *current = nullptr;
    for (const QString &raw : textfile::splitLines(codepage::decode(bytes, m_cp)))
    {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'['))
        {
            const int close = line.indexOf(u']');
            if (close < 0)
            {
                current = nullptr;  // a broken header: its keys belong nowhere
                continue;
            }
            const QString name = line.mid(1, close - 1).trimmed();
            current = findSection(name);
            if (!current)
                current = &addSection(name);
            continue;
        }
        const int eq = line.indexOf(u'=');
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        // The first occurrence wins, as the Windows reader does.
        const QString k = folded(key);
        if (!current->index.contains(k))
        {
            current->index.insert(k, current->entries.size());
            current->entries.push_back({key, line.mid(eq + 1).trimmed()});
        }
    }
}

const IniFile::Entry *IniFile::Section::find(const QString &key) const
{
    const auto it = index.constFind(folded(key));
    return it == index.cend() ? nullptr : &entries[*it];
}

void IniFile::Section::reindex()
{
    index.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        if (!index.contains(folded(entries[i].key)))
            index.insert(folded(entries[i].key), i);
}

void IniFile::reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_sections.size(); ++i)
        if (!m_index.contains(folded(m_sections[i].name)))
            m_index.insert(folded(m_sections[i].name), i);
}

IniFile::Section &IniFile::addSection(const QString &name)
{
    m_index.insert(folded(name), m_sections.size());
    m_sections.push_back({name, {}, {}});
    return m_sections.back();
}

bool IniFile::exists() const
{
    return m_exists;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto it = m_index.constFind(folded(name));
    return it == m_index.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    const auto it = m_index.constFind(folded(name));
    return it == m_index.cend() ? nullptr : &m_sections[*it];
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = findSection(section))
        if (const Entry *e = s->find(key))
            return e->value;
    return defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    const int v = readString(section, key).toInt(&ok);
    return ok ? v : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const QString v = readString(section, key);
    if (v.isEmpty())
        return defaultValue;
    return v != u'0';
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && s->find(key);
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            out << e.key;
    return out;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (!s)
        s = &addSection(section);
    // A line break in a value would forge further keys.
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    if (const auto it = s->index.constFind(folded(key)); it != s->index.cend())
    {
        s->entries[*it].value = clean;
        return;
    }
    s->index.insert(folded(key), s->entries.size());
    s->entries.push_back({key, clean});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    if (Section *s = findSection(section))
    {
        std::erase_if(s->entries, [&](const Entry &e) { return folded(e.key) == folded(key); });
        s->reindex();
    }
}

void IniFile::eraseSection(const QString &section)
{
    std::erase_if(m_sections, [&](const Section &s) { return folded(s.name) == folded(section); });
    reindex();
}

bool IniFile::save(QString *error, QFileDevice::Permissions permissions) const
{
    QStringList lines;
    for (const Section &s : m_sections)
    {
        if (!lines.isEmpty())
            lines << QString();
        lines << u'[' + s.name + u']';
        for (const Entry &e : s.entries)
            lines << e.key + u'=' + e.value;
    }
    return textfile::writeLines(m_path, lines, m_cp, LineEnd::CrLf, error, permissions);
}
