#pragma once

#include "sped/execucao/comum/ExecucaoSped.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>

// The read of the month's recorded notes that both runs share: the rows come note by note, items in sequence
// order; each note is built in Reg_C100/Reg_C170 (one note at a time), its entry items converted to the buyer's
// view, and handed to the run's finisher before the next note is read.
namespace sped::geracao
{
class LeituraSped;

// What the finisher needs of the note besides the arrays.
struct NotaLida
{
    QString tipoNf; // "S": a hand-typed bill
    QString infAdic;
    QString marca; // the block mark of a bill: "C500", "D500", "A100", "F100" ...
};

class LeituraNotas
{
public:
    LeituraNotas(ExecucaoSped &run, GemeoSped gemeo);
    virtual ~LeituraNotas() = default;

    std::function<void(const QString &texto, const QString &titulo)> mensagem;
    std::function<void(int)> progresso;

    // The note of the row being read, "Nota 000000123 Serie 001", for the read's failure texts.
    QString notaAtual;
    // The FECP of the entry and exit items read.
    Money fecpEntradas, fecpSaidas;

    // Reads every row; false when an item's product is unknown (the message shown). A value the read cannot take
    // throws (LeituraInvalida, CodigoInvalido): the caller reports it. The rows are read and the notes built on a
    // thread of the read, a few notes ahead of this one, which hands each note to the finisher (and the messages
    // and progress to their callbacks) in the order read.
    bool executa(LeituraSped &q);

    // The bill models of the run: no product is looked up for them.
    bool modeloDeConta(const QString &modelo) const;

protected:
    // The note is complete (sums and largest-item difference done): hands it on. Reg_C170's last element is its
    // last item.
    virtual void finaliza(const NotaLida &nota) = 0;

    ExecucaoSped &run;
    const GemeoSped gemeo;

private:
    class Fila;
    // The notes read on the reading thread, in order, to `fila`; false when an item's product is unknown.
    bool le(LeituraSped &q, Fila &fila);
    struct Produto
    {
        QString unid, cstPis, cstSaida, tipoItem, credIcms;
        Money aliquota;     // the product's effective rate, FECP and reduction included
        bool lido = false; // false for bills: nothing to compare the purchase rate with
    };
    // A row's product id: its code (zero-padded to 14) and the product's values, worked out at its first item
    // (`geracao` tells they are still those of the table).
    struct Codigo
    {
        QString codigo;
        Produto produto;
        quint32 geracao = 0;
    };
    // The id's entry; valid until the next id is looked up.
    Codigo &codigoDe(const QString &id);
    void leProduto(Codigo &c, const QString &modelo, const QString &tipoNf);
    void novaNota();
    void novoItem(const QString &codigo, const QString &sequencia);
    void fechaNota(Fila &fila);

    // The current row's fields by their position in the statement, looked up at their first read (`campo` is
    // one of the fields the read takes, listed in the source).
    int posicao(int campo);
    QString texto(int campo);
    Money dinheiro(int campo);
    bool nulo(int campo);
    // The rate's text of a group key, made once per value.
    const QString &textoAliquota(Money aliquota);

    LeituraSped *m_q = nullptr;           // the statement being read
    std::array<int, 64> m_posicoes{};     // each field's position, -1 before its first read
    QHash<QString, Codigo> m_codigos;     // by the rows' id
    QString m_idLido;                     // the last row's id, whose entry m_ultimo is
    Codigo *m_ultimo = nullptr;
    quint32 m_geracao = 1;                // the product values' generation: moves on when the table changes
    QHash<qint64, QString> m_aliquotas;   // rate text by value
    QString m_cfopLido, m_cstCfop, m_cfopRefeito; // the last CFOP recast on entry, by the CFOP and CST it came from
    QString m_origemLida, m_cstLido, m_cstOrigem; // the last origin-prefixed CST, by its origin and CST

    Produto m_produto;                    // a bill's pseudo-product
    const Produto *m_atual = &m_produto;  // the current item's: m_produto or one of m_codigos
    QString m_cnpjLoja;                   // the store's CNPJ as digits, the issuer of its own notes
    QString m_situacao, m_emitente;
    QString m_tpnf; // the last operation text read, whose number m_operacao holds
    int m_operacao = 0;
    bool m_devolucao = false; // the note returns goods received
    NotaLida m_nota;
    TReg_C100 m_c100;           // the note being read and its items, handed on when it is complete
    QList<TReg_C170> m_c170;
    QString m_notaLida;         // notaAtual as the reading thread has it
    Money m_somaItens, m_maiorItem;
    int m_posMaior = 0;
};

// Whether the text is one of the codes (short codes, compared in place).
inline bool umDe(QStringView t, std::initializer_list<QStringView> lista)
{
    for (const QStringView c : lista)
        if (c.size() == t.size() && std::equal(c.begin(), c.end(), t.begin()))
            return true;
    return false;
}
// "yymmdd" as "ddmmyyyy"; throws LeituraInvalida for a text that is no date.
QString dataDoc(const QString &yymmdd, const QString &campo);
// Rounds half up (away from zero) to two decimals.
Money meioAcima(Money valor);
} // namespace sped::geracao
