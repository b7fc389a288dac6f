#pragma once

#include "platform/sys/CodePage.h"
#include "platform/sys/TextFile.h"

#include <QFileDevice>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// An INI file as Windows reads it: sections and keys compared without regard to case, values trimmed, lines that
// are neither a section, a "key=value" pair nor a comment ignored. Read whole on construction; written whole by
// save(), which replaces the file only when the new one is complete. Sections and keys are found by hash, and a file
// larger than MaxBytes is not read at all: such a file is no configuration, and reading it costs memory and time.
class IniFile
{
public:
    static constexpr qint64 MaxBytes = 1024 * 1024;

    explicit IniFile(QString path, CodePage cp = CodePage::Windows1252);

    const QString &path() const { return m_path; }
    bool exists() const;                         // the file was there and was read
    bool tooLarge() const { return m_tooLarge; } // the file was there but over MaxBytes: read as missing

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
        QHash<QString, size_t> index; // case-folded key -> position in entries
        const Entry *find(const QString &key) const;
        void reindex();
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    Section &addSection(const QString &name);
    void reindex();

    QString m_path;
    CodePage m_cp;
    bool m_exists = false;
    bool m_tooLarge = false;
    std::vector<Section> m_sections;
    QHash<QString, size_t> m_index; // case-folded section name -> position in m_sections
};
