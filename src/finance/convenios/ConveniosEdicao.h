#pragma once

#include "core/janelas/FormPadrao.h"
#include "finance/convenios/dados/ConveniosSql.h"

#include <QStringList>
#include <memory>

class QLineEdit;
class QToolButton;
class StringGrid;

// What the agreement inclusion and alteration windows share: the agreement's fields, the product edits, the items
// grid and the item save. The inclusion stores the agreement with its first item; the alteration changes dates.
class TConveniosEdicao : public TFormBase
{
    Q_OBJECT
public:
    enum Coluna
    {
        ColId = 0,
        ColIdProd = 1,
        ColDescricao = 2,
        ColVenda = 3,
        ColPromo = 4,
        ColQtMax = 5
    };
    // The items' prices as both windows show them.
    static inline const QString FormatoValor = QStringLiteral("###,###,###,##0.00");

    TConveniosEdicao(bool inclusao, QWidget *parent, const janelas::MeiosJanela &m);
    ~TConveniosEdicao() override;

    QString pFamilia;
    QString pTemFamilia;
    QString pid_convenio;
    int Public_Chave = 1;

    QLineEdit *edtId;
    QLineEdit *edtDescricao;
    QLineEdit *edtInicio;
    QLineEdit *edtFim;
    QLineEdit *edtIdItem;
    QLineEdit *edtIdProd;
    QLineEdit *edtDescProd;
    QLineEdit *edtVenda;
    QLineEdit *edtVendaPromo;
    QLineEdit *edtQtdMax;
    QToolButton *btn_ConsProd;
    QToolButton *btcConsulta;
    QToolButton *ColorButton1 = nullptr; // alteration only: "Gravar Validade"
    ::StringGrid *StringGrid;

    void edtIdProdEnter();
    void btn_ConsProdClick();
    void btnSalvarClick();
    void StringGridDblClick(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    convenios::ConveniosSql &sqlConvenios();
    // The row's texts from the edits, as they stand.
    QStringList linhaDasEdicoes() const;
    void preencheLinha(int row);
    const bool m_inclusao;

private:
    void setupUi();
    QString validacao() const;
    void limpaAposGravar();
    std::unique_ptr<convenios::ConveniosSql> m_dados;
};

// A date field's text as stored ("yymmdd"), empty when the field is.
QString dataInvertida(const QString &texto);
