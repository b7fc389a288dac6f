/*
 * Declares the fixed-width import window as the shared import base plus the mixin that holds the
 * layout fields. The public strings carry values from one overridden step to a later one.
 */
#pragma once

#include "stock/inventario/CamposLayout.h"
#include "stock/inventario/ImportaColetor.h"
#include "stock/inventario/dados/InventarioSql.h"

// Imports a collector's fixed-width count file by a stored layout, checking its date against the store's last
// end of day.
class TfrmImpInvTxt : public TImportaColetor, public CamposLayoutFixo
{
    Q_OBJECT
public:
    explicit TfrmImpInvTxt(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmImpInvTxt() override;

    QComboBox *cmbTipoInv;
    QLineEdit *edtFimDia;
    QLineEdit *edtData;
    QLineEdit *edtColetor;

    // Last end of day as yyMMdd, or empty when the store has none.
    QString pDataFimDia;
    // Position of the chosen type counted from 1, as text.
    QString pSituacao;
    QString pDataImp;
    QString pHoraImp;

    void cmbLayOutClick() override;

protected:
    bool antesDaEscolha() override;
    bool escolhasFeitas() override;
    bool nomeAceito(const QString &nome) override;
    std::optional<inventario::LeituraColetor> le(const QStringList &linhasArquivo) override;
    bool depoisDeLer() override;
    void trava() override;
    void carregaLayouts() override;
    void preparaEnvio() override;
    void gravaLote(inventario::InventarioSql &dados, const QString &tripa) override;
    void sucesso() override;

private:
    // Kept in the same order as the items of cmbLayOut, whose index is used to look up a layout
    // here.
    QList<inventario::LayoutFixoReg> m_layouts;
};
