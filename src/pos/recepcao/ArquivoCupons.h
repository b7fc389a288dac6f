#pragma once

#include "platform/sys/Money.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The files a terminal leaves in the store's write folder for one business date, read without the database.
namespace recepcao
{
// Outside files larger than this are refused before they are decoded.
constexpr qint64 TamanhoMaximo = 256ll * 1024 * 1024;

// A terminal text file: UTF-8 after a byte-order mark, otherwise Windows-1252; lines split on CR LF, LF or CR.
// nullopt with the reason in *erro when it cannot be read or is larger than the limit.
std::optional<QStringList> leLinhas(const QString &caminho, QString *erro = nullptr, qint64 limite = TamanhoMaximo);

// The same for bytes already read. A U+FEFF after the file's own mark is a character of its line, as in leLinhas.
QStringList linhasDe(const QByteArray &bytes);
// The same, strict (as LeitorLinhas::estrito): nullopt with the refusal, naming `nome` and the line, in *erro.
std::optional<QStringList> linhasDe(const QByteArray &bytes, const QString &nome, QString *erro);

// The lines of leLinhas read from the file in blocks, one at a time: a long file is never held whole.
class LeitorLinhas
{
public:
    explicit LeitorLinhas(qsizetype bloco = 1 << 20) : m_bloco(bloco) {}
    // false with the reason in *erro when it cannot be read or is larger than the limit.
    bool abre(const QString &caminho, QString *erro = nullptr, qint64 limite = TamanhoMaximo);
    // The next line in `linha`; false at the end, or when reading failed (erro() then says why).
    bool proxima(QString &linha);
    const QString &erro() const { return m_erro; }
    // Set before abre: a line with a NUL byte, or in a UTF-8 file with a broken sequence or a U+FEFF at its start,
    // stops the reading with a refusal naming the file and the line ("Cupons_261210_002.Log: a linha 5 tem um byte
    // nulo e não foi lida"); without it such a line is read as it decodes.
    bool estrito = false;
    // The reading stopped at a refused line (not a failure of the file).
    bool recusou() const { return m_recusou; }

private:
    bool enche();
    bool entrega(const char *p, qsizetype n, QString &linha);

    qsizetype m_bloco;
    QFile m_arquivo;
    QString m_caminho;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qint64 m_lidos = 0, m_limite = 0;
    int m_numero = 0; // lines given so far
    bool m_fim = false, m_utf8 = false, m_recusou = false;
    QString m_erro;
};

// Day folder "<gravacao>/<yymmdd>" (a stored final "/" or "\" dropped).
QString pastaDoDia(const QString &gravacao, const QString &data);
// Names of the day's files of a terminal.
QString nomeCupons(const QString &data, const QString &pdv); // Cupons_<yymmdd>_<nnn>.Log
QString nomeFlash(const QString &data, const QString &pdv);  // Flash-<yymmdd>-<nnn>.Log
QString nomeZ(const QString &data, const QString &pdv);      // Z-<yymmdd>-<nnn>.Log

// A money field as the terminal writes it (decimal comma, blanks); empty or unreadable reads as 0.
Money valorDoCampo(const QString &campo);
Money valorDoCampo(QStringView campo);
// Plain decimal text with "." and no trailing zeros: 150.75, -3.5, 80.
QString numeroPonto(Money valor);

// The coupon file of one terminal and date (lines of 103 characters, fixed columns): what the reception stores
// and counts.
struct LeituraCupons
{
    QStringList vendas;  // "barcode|quantity|value" per sale or discount row, numbers with "."
    QStringList somadas; // the same summed per barcode, in the order each first appears: what the reception sends
    QStringList linhas; // "key|line" per line of the file (none for an empty line)
    Money total;        // coupons not cancelled
    Money cancelados;   // cancelled coupons and cancelled items
    Money descontos;
    int cupons = 0;
    bool completo = true; // false: a line beginning "ERR" or a malformed line stopped the reading
    QString erro;         // the abort text of a malformed line (empty after "ERR")
    int linha = 0;        // the line (from 1) that stopped the reading
};

// Where a reading stopped, for the messages: "Cupons_261210_002.Log: problema na linha 5".
QString localDoProblema(const QString &arquivo, int linha);

// loja two digits, data "yymmdd", pdv three digits: the first parts of every line key.
LeituraCupons leCupons(const QStringList &linhas, const QString &loja, const QString &data, const QString &pdv);

// The same reading one line at a time: each line's key and stored text go to `linha` as they are read (none
// after the first faulty key), the sales are summed per barcode as they come (the sales function adds up per
// product anyway; sending each barcode once keeps a product's row from being rewritten call after call). fim()
// gives what leCupons gives, without `vendas` and `linhas`.
class LeitorCupons
{
public:
    using Destino = std::function<void(const QString &chave, const QString &reg)>;
    LeitorCupons(const QString &loja, const QString &data, const QString &pdv, Destino linha);
    // false once the reading has stopped (a line beginning "ERR" or a sum beyond the money range): the lines
    // after it change nothing.
    bool le(QStringView l);
    LeituraCupons fim();
    // The reading stopped before every key was made: a line beginning "ERR" or a sum beyond the money range.
    bool parou() const { return m_parou || m_estourou; }
    // Set, the "barcode|quantity|value" sale rows are kept in `vendas` too.
    bool guardaVendas = false;

private:
    struct Soma
    {
        QString codigo;
        Money qtd, val;
        bool estourou = false;
    };
    void vende(QStringView ean, Money qtd, Money val);
    void chave(QStringView l);

    QString m_prefixo;
    Destino m_linha;
    LeituraCupons m_r;
    bool m_parou = false;     // "ERR" or a total beyond the money range
    bool m_estourou = false;  // a barcode's sum beyond the money range
    bool m_anteriorC = false; // the line before was a cancelled item
    int m_numero = 0;         // lines read so far
    int m_linhaParou = 0, m_linhaEstouro = 0, m_linhaChave = 0;
    QString m_erroChave;      // the first faulty key; the lines are checked no further
    QString m_cupom, m_modelo, m_situacao, m_chave, m_reg, m_ean;
    int m_seq = 0;
    QList<Soma> m_somas;
    QHash<QString, qsizetype> m_posicao;
};

// Emitter CNPJ inside the access key of a coupon header (columns 43-56); nullopt for any other line.
std::optional<QString> cnpjDaLinha(QStringView linha);
// The same of the first coupon header; empty when there is none.
QString cnpjDoCupom(const QStringList &linhas);

// One tender of a terminal's cash-event file.
struct Finalizadora
{
    QString ind; // tender code, three digits; "000" counts as "001"
    QString desc;
    int qtde = 0;
    Money val;
};

// The tender list of a cash-event file ("P", "T" and "C" lines); nullopt when a line begins "ERR".
std::optional<QList<Finalizadora>> leFlash(const QStringList &linhas);
// Packed text for the tender function: key (store + date + terminal + code), description, count and amount.
QString tripaFinalizadoras(const QList<Finalizadora> &lista, const QString &loja, const QString &data,
                           const QString &pdv);
} // namespace recepcao
