#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Estado.h"
#include "sales/vendedores/dados/VendedoresSql.h"

#include <QString>

namespace vendedores
{
// Between the fields of a route or helper choice: the grid writes it, the choice window splits on it.
inline const QString SeparadorEscolha = QStringLiteral("; ");
} // namespace vendedores

class QComboBox;
class QLineEdit;
class QToolButton;
class StringGrid;

// One dialog design for a salesman's routes and helpers: a choice list, an add button and the linked rows. While
// the salesman is being altered every change is written at once; for a new one the rows stay pending.
class TfrmVendLinksInc : public TFormBase
{
    Q_OBJECT
public:
    enum class Tipo
    {
        Rotas,
        Ajudantes,
    };
    TfrmVendLinksInc(Tipo tipo, vendedores::VendedoresSql &dados, janelas::Estado operacao, QWidget *parent,
                     const janelas::MeiosJanela &m);

    QLineEdit *edtCpfCnpj;
    QLineEdit *edtRazaoSocial;
    QComboBox *CbRotas;
    QToolButton *btnMunicipios;
    ::StringGrid *StringGrid;
    QString publicIdRota;
    janelas::Estado pOperacao;

    void btnMunicipiosClick();
    void StringGridDblClick();
    // True when no grid row holds the id in column 0.
    bool BuscaGrade(const QString &id) const;
    // The grid row that receives a new entry.
    int BuscaIndice();
    // Rows from 1 while column 0 holds something: id (route number or helper key), description, link number.
    QList<QStringList> linhas() const;
    void poeLinhas(const QList<QStringList> &linhas);
    void poeEscolhas(const QStringList &escolhas);

private:
    QString vendedor() const;
    Tipo m_tipo;
    vendedores::VendedoresSql &m_dados;
};

class TfrmVendRotasInc : public TfrmVendLinksInc
{
    Q_OBJECT
public:
    TfrmVendRotasInc(vendedores::VendedoresSql &dados, janelas::Estado operacao, QWidget *parent,
                     const janelas::MeiosJanela &m)
        : TfrmVendLinksInc(Tipo::Rotas, dados, operacao, parent, m)
    {
    }
};

class TfrmVendAjudInc : public TfrmVendLinksInc
{
    Q_OBJECT
public:
    TfrmVendAjudInc(vendedores::VendedoresSql &dados, janelas::Estado operacao, QWidget *parent,
                    const janelas::MeiosJanela &m)
        : TfrmVendLinksInc(Tipo::Ajudantes, dados, operacao, parent, m)
    {
    }
};
