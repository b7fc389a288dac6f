#pragma once

#include "platform/sys/CodePage.h"
#include "platform/sys/TextFile.h"

#include <QFileDevice>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// An INI file as Windows reads it: sections and keys compared without regard to case, values trimmed, lines that
// are neither a section, a "key=value" pair nor a comment ignored. Read whole on construction (a UTF-8 byte order
// mark makes the rest UTF-8); written whole by save(), which replaces the file only when the new one is complete and
// keeps every line it did not change byte for byte: comments, blank lines, lines before the first section, broken or
// repeated ones, and keys not written. A line holding a NUL byte is not read (its key reads as missing, never cut at
// the NUL) and erro() names it. Sections and keys are found by hash, and a file larger than MaxBytes is not read at
// all: such a file is no configuration, and reading it costs memory and time.
class IniFile
{
public:
    static constexpr qint64 MaxBytes = 1024 * 1024;

    explicit IniFile(QString path, CodePage cp = CodePage::Windows1252);

    const QString &path() const { return m_path; }
    bool exists() const;                         // the file was there and was read
    bool tooLarge() const { return m_tooLarge; } // the file was there but over MaxBytes: read as missing
    // The first line that was not read because it holds a NUL byte, told in Portuguese; empty when none.
    const QString &erro() const { return m_erro; }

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

    // Lines ending with CR LF; a line written by the program in the file's own encoding: UTF-8 after the byte order
    // mark when the file was read so, else the code page given at construction (by the rule of text leaving the
    // program). permissions, when given, apply before any byte is written.
    bool save(QString *error = nullptr, QFileDevice::Permissions permissions = {}) const;

private:
    // One line of the file: a key read (entry) or a line kept as it stood.
    struct Entry
    {
        QString key;
        QString value;
        QString line; // what save() writes
        bool entry = false;
        QByteArray bytes; // the line as read; written back as it stood while line is unchanged
        bool lida = false;
    };
    // A "[name]" header with the lines up to the next header. A block without a header holds what no section
    // owns: the lines before the first header, or those after a broken one; none of its lines is read.
    struct Section
    {
        QString name;
        QString header; // the header line as read; empty for a section added by writeString
        QByteArray headerBytes;
        bool named = false;
        std::vector<Entry> entries;
        QHash<QString, size_t> index; // case-folded key -> position in entries
        const Entry *find(const QString &key) const;
        Entry *find(const QString &key);
        void reindex();
    };

    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    Entry *findEntry(const QString &section, const QString &key);
    const Entry *findEntry(const QString &section, const QString &key) const;
    Section &addSection(const QString &name, const QString &header = {}, bool named = true);
    void reindex();

    QString m_path;
    CodePage m_cp;
    bool m_exists = false;
    bool m_tooLarge = false;
    bool m_utf8 = false; // read after a UTF-8 byte order mark
    QString m_erro;
    std::vector<Section> m_sections;
    // case-folded section name -> positions of its blocks in m_sections (a name may head more than one block)
    QHash<QString, std::vector<size_t>> m_index;
};
