#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class StringGrid;
class TFormBase;
namespace janelas
{
class Leituras;
}

// Where the point-of-sale enquiries read a store's movement: the terminal files of the store's write folder
// ("Rotina Local") or the coupon lines the reception stored in Cupons ("Rotina Global").
namespace fontes
{
// Which steps of the terminal-folder check a window runs and in whose words.
struct Passos
{
    enum class Pdv
    {
        Exige, // a terminal above zero or "Informe o Nº do PDV"
        Todos,  // none: "Todos os PDVs Serão Exibidos" and every terminal ("000")
        Nenhum, // the window has no terminal field
    };
    Pdv pdv = Pdv::Exige;
    bool local = true;   // the terminals of the store, the configuration file and its CNPJ (steps 6-8)
    bool pdvLoja = true; // without it the configuration is read with the store row in place of the terminals
    QString semConfig = QStringLiteral("Não encontrei Arquivo de Cupons nessa Rede Interna");
    // A window's own check after the date's (an operator chosen); false ends the check.
    std::function<bool()> aposData = {};
};

// What the check found: the store row, the date and the terminal of the run.
struct Fonte
{
    QString codigo;   // two digits
    QString data;     // yymmdd
    QString pdv;      // the typed terminal left-padded to three digits (a longer text kept)
    QString cnpj;     // as stored
    QString leitura;  // trimmed
    QString gravacao; // trimmed
    QString pdvs;     // "|n|n|" of Pdv_Loja (local windows)
    QString tef;      // "1"/"0" of the configuration file (local windows)
    QString pasta() const; // the date folder
};

// The entry fields every enquiry shares.
struct Campos
{
    QComboBox *lojas = nullptr;
    QLineEdit *data = nullptr;     // may be null (a window with a period checks its own)
    QLineEdit *pdv = nullptr;      // may be null
    QLineEdit *gravacao = nullptr; // shows the write folder once read
};

// Runs the terminal-folder check, each failure told to the user and ending it.
std::optional<Fonte> checa(TFormBase *janela, janelas::Leituras &leituras, const Campos &campos, const Passos &passos);

// Terminal field: the text left-padded with zeros to three digits (a longer text is kept).
QString pdvDe(const QString &texto);
// "yymmdd" of the date field ("dd/mm/yy" or "dd/mm/yyyy"); empty when the text is neither.
QString dataInvertida(const QString &texto);
// Enter in a date field: the validated date in the short form, or "Data Inválida" and an empty field.
void entraData(TFormBase *janela, QLineEdit *campo);
// Enter in a terminal field: left-padded to three digits.
void entraPdv(QLineEdit *campo);

// Columns a..b (1-based, both included) of a line; short lines answer what they hold.
QString col(const QString &linha, int a, int b);
// A numeric column as money (digits, comma, one minus; a last "." read as the decimal comma).
Money valor(const QString &campo);
// "###,###,###0.00".
QString mascara(Money v);
QString mascara(const QString &campo);
// The n characters after a mark ("Op.", "Sp."), trimmed; empty without the mark.
QString aposMarca(const QString &linha, const QString &marca, int n = 25);

// The line of a coupon file that a Cupons row stores: key columns 23-27 and the stored text.
QString linhaDoCupom(const QString &idPk, const QString &reg);

// A file of the date folder found regardless of case. nullopt when it is missing (*faltou set) or cannot be read;
// a file that cannot be read is told to the user by its name.
std::optional<QStringList> leArquivo(TFormBase *janela, const QString &pasta, const QString &nome, bool *faltou);
// Every file of a folder whose name begins with the prefix, regardless of case, in the listing's order.
QStringList listaPasta(const QString &pasta, const QString &prefixo);

// The Cupons rows of a store, date and terminal (every terminal when pdv is empty), ordered by key, through
// Acesso_Sql "Cupom": registros (when given) takes its records; linhas the rebuilt file lines in the same order. On
// "EOF" says "Não Encontrei Movimento no Banco de Dados", on "ERR" the database text; nullopt then.
std::optional<QStringList> leCupons(TFormBase *janela, janelas::Leituras &leituras, const QString &codigo,
                                    const QString &data, const QString &pdv, QStringList *registros = nullptr);
// Field n (1-18) of a "Cupom" record.
QString campo(const QString &registro, int n);
// Every field of a "Cupom" record split once; campos(r)[n] is campo(r, n) untrimmed (n from 1).
QList<QStringView> campos(const QString &registro);

// Grid helpers: every cell emptied and the starting row count; a row made to exist before it is filled.
void limpa(StringGrid *grid, int linhas);
void garante(StringGrid *grid, int linha);
// Rows from the first on, written in one go: the grid grown once and repainted once, not cell by cell.
void enche(StringGrid *grid, int primeira, const QList<QStringList> &linhas);
} // namespace fontes
