#pragma once

#include "platform/sys/CodePage.h"
#include "platform/sys/TextFile.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <vector>

// An INI file as Windows reads it: sections and keys compared without regard to case, values trimmed, lines that
// are neither a section, a "key=value" pair nor a comment ignored. Read whole on construction; written whole by
// save(), which replaces the file only when the new one is complete.
class IniFile
{
public:
    explicit IniFile(QString path, CodePage cp = CodePage::Windows1252);

    const QString &path() const { return m_path; }
    bool exists() const;  // the file was there when read

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue = false) const;
    bool hasKey(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    // Lines end with CR LF. permissions, when given, apply before any byte is written.
    bool save(QString *error = nullptr, QFileDevice::Permissions permissions = {}) const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        std::vector<Entry> entries;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);

    QString m_path;
    CodePage m_cp;
    bool m_exists = false;
    std::vector<Section> m_sections;
};
