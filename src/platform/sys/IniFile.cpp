#include "platform/sys/IniFile.h"

#include <QFileInfo>

namespace
{
bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}

IniFile::IniFile(QString path, CodePage cp) : m_path(std::move(path)), m_cp(cp)
{
    const auto lines = textfile::readLines(m_path, m_cp);
    if (!lines)
        return;
    m_exists = true;
    Section *current = nullptr;
    for (const QString &raw : *lines)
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
            {
                m_sections.push_back({name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        const int eq = line.indexOf(u'=');
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // The first occurrence wins, as the Windows reader does.
        bool seen = false;
        for (const Entry &e : current->entries)
            if (same(e.key, key))
                seen = true;
        if (!seen)
            current->entries.push_back({key, value});
    }
}

bool IniFile::exists() const
{
    return m_exists;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &s : m_sections)
        if (same(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    for (Section &s : m_sections)
        if (same(s.name, name))
            return &s;
    return nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (same(e.key, key))
                return e.value;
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
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (same(e.key, key))
                return true;
    return false;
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
    {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    // A line break in a value would forge further keys.
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    for (Entry &e : s->entries)
        if (same(e.key, key))
        {
            e.value = clean;
            return;
        }
    s->entries.push_back({key, clean});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    if (Section *s = findSection(section))
        std::erase_if(s->entries, [&](const Entry &e) { return same(e.key, key); });
}

void IniFile::eraseSection(const QString &section)
{
    std::erase_if(m_sections, [&](const Section &s) { return same(s.name, section); });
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
