#pragma once

#include "stock/inventario/CamposLayout.h"
#include "stock/inventario/ImportaColetor.h"
#include "stock/inventario/dados/InventarioSql.h"

// Imports a delimited count file by a stored layout whose values may be changed on screen before the pick.
class TfrmImpInvDel : public TImportaColetor, public CamposLayoutDelimitado
{
    Q_OBJECT
public:
    explicit TfrmImpInvDel(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmImpInvDel() override;

    void cmbLayOutClick() override;

protected:
    bool escolhasFeitas() override;
    std::optional<inventario::LeituraColetor> le(const QStringList &linhasArquivo) override;
    void carregaLayouts() override;
    void gravaLote(inventario::InventarioSql &dados, const QString &tripa) override;

private:
    QList<inventario::LayoutDelReg> m_layouts;
};
