#pragma once

#include "pos/consultas/ConsultaPdv.h"

#include <functional>

// The frame of the four operator enquiries: store, date, terminal and the operator picked from the store's terminal
// operators by Enter in the terminal field.
class TfrmConsOperador : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    TfrmConsOperador(const QString &titulo, const QString &botao, std::initializer_list<janelas::ColunaGrade> colunas,
                     int linhas, QWidget *parent, const janelas::Com<janelas::Leituras> &m);

    QComboBox *cbOperador;

    // The operator picker: the terminal padded, the store's operators listed, the picker enabled.
    void edt_PdvKeyPress() override;

protected:
    // The check of the frame for a local (terminal files) or global (Cupons) run, an operator required after the
    // date; on success the picker is disabled until the next Enter in the terminal field.
    std::optional<fontes::Fonte> checaOperador(bool local);
    // The lines of the chosen operator's coupons, the picker disabled; at most one line (nothing of the operator)
    // is told. With more the grid is set to one row per line.
    QList<qsizetype> selecao(const QStringList &linhas);
    // A read of the store's operators or terminals: a failure says `texto` (under `titulo`), then the database's
    // text under "Err".
    bool passoLista(const QString &texto, const QString &titulo, const std::function<void()> &passo);
    // The chosen operator as the change lines name it.
    QString chave() const;
    // The terminal's coupon file of the date; nullopt when missing (told) or unreadable.
    std::optional<QStringList> arquivoCupons(const fontes::Fonte &f);

    // One coupon line as the movement grid shows it.
    struct LinhaMov
    {
        enum Tipo
        {
            Cabecalho,
            Total,
            Troco,
            Pagamento,
            Item,
            Outra
        } tipo = Outra;
        QString valor;          // the coupon's amount (header), the change, or the payment's amount
        bool cancelado = false; // header: the coupon was cancelled, its amount stays out of the total
        QString descricao;      // payment: the form of payment
        QStringList celulas;    // header and item: the grid's cells
    };
    // The chosen operator's lines of `linhas` into the grid, each read by `le` from its index, and the total of the
    // coupons not cancelled.
    void mostraMovimento(const QStringList &linhas, const std::function<LinhaMov(qsizetype)> &le);
};

// Every coupon an operator closed at a terminal on a date, line by line, from the terminal's coupon file.
class TfrmConsMovOp : public TfrmConsOperador
{
    Q_OBJECT
public:
    explicit TfrmConsMovOp(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsMovOp() override;

    void Btc1Click() override;
};

// The same from the coupon lines stored in Cupons.
class TfrmConsMovOpG : public TfrmConsOperador
{
    Q_OBJECT
public:
    explicit TfrmConsMovOpG(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsMovOpG() override;

    void Btc1Click() override;
};

namespace relatorios
{
// "Não Achei Movimento do Operador na Data".
extern const QString SemMovimentoOperador;
} // namespace relatorios
