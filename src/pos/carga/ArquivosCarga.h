#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <optional>

// Files of the terminal loads. Folders come from the database and may end with "/" or "\"; names are joined with
// "/". The terminals write their own files too, so a peer file is found whatever the case of its name. Every file
// is written in the Windows ANSI code page with CR LF, under a temporary name in the same folder, and renamed over
// the old one only when complete.
namespace carga
{
QString junta(const QString &pasta, const QString &nome);
// Every file of the folder whose name equals nome regardless of case.
QStringList achaArquivos(const QString &pasta, const QString &nome);
// The first of achaArquivos, or the joined path when there is none.
QString achaArquivo(const QString &pasta, const QString &nome);
bool existe(const QString &pasta, const QString &nome);

// Writes the lines (each closed by CR LF) to pasta/nome, replacing the old file only when the new one is complete;
// other case variants of the name are removed after. False with the reason in *erro.
bool grava(const QString &pasta, const QString &nome, const QStringList &linhas, QString *erro = nullptr);
// A file written line by line as its lines are made, in the same bytes as grava, under a temporary name in the
// folder; conclui() puts it in place (as grava) only when complete, and a file
// never concluded leaves the old one as it was.
class ArquivoCarga
{
public:
    ArquivoCarga(const QString &pasta, const QString &nome);
    ArquivoCarga(const ArquivoCarga &) = delete;
    ArquivoCarga &operator=(const ArquivoCarga &) = delete;

    void linha(const QString &texto);
    // False with the reason in *erro when the file could not be written.
    bool conclui(QString *erro = nullptr);

private:
    bool descarrega();

    QString m_pasta;
    QString m_nome;
    QSaveFile m_arquivo;
    QByteArray m_buffer;
    bool m_falhou = false;
};

// Removes every case variant of the name; false when one could not be removed.
bool remove(const QString &pasta, const QString &nome);
// Removes every file of the folder whose upper-cased name contains one of the marks; false when one stayed.
bool removeContendo(const QString &pasta, const QStringList &marcas);

// The character substitution of the operator and permission files: a plain alphabet of the 44 characters a line
// may carry and one substitute table for odd and one for even positions. The terminal program keeps its own
// tables; a file "Tarvela_Tabelas.Txt" beside this program (three lines of 44 characters: plain, odd, even)
// replaces the built-in ones so that both sides use the same.
class Embaralhador
{
public:
    static constexpr const char *NomeArquivo = "Tarvela_Tabelas.Txt";

    static Embaralhador padrao();
    // The tables of the file; nullopt with the reason in *erro when the file is unreadable or not three lines of
    // 44 distinct characters whose first line holds exactly the characters a line may carry.
    static std::optional<Embaralhador> le(const QString &caminho, QString *erro = nullptr);
    // The file beside the program when present, otherwise the built-in tables.
    static std::optional<Embaralhador> doPrograma(QString *erro = nullptr);

    // A character outside the plain alphabet is dropped.
    QString EncryptSTR2(const QString &texto) const;
    QString DecryptSTR2(const QString &texto) const;

    const QString &base() const { return m_base; }

private:
    QString m_base;
    QString m_impar;
    QString m_par;
};
} // namespace carga
