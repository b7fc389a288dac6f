#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "finance/convenios/dados/ConveniosSql.h"
#include "registries/janelas/Consulta.h"

#include <memory>

class QLineEdit;
class QToolButton;
class StringGrid;

namespace convenios
{
// One of the two windows of the agreements list, as the menu and the stored rows know it.
struct Lista
{
    QString nome;    // registered name
    QString objeto;  // object name: profile check and component registry
    QString titulo;
    bool consulta;   // the look-up: no New, Alter or Delete, and the list read from the look-up's statement
};
// The fifty agreements most recently written: opens inclusion and alteration, deletes an agreement with its items.
inline const Lista Manutencao{QStringLiteral("TfrmConvenios"), QStringLiteral("frmConvenios"),
                              QStringLiteral("Manutenção Cadastro de Convênios"), false};
// Picks an agreement for a customer: the fields hold the last selected row when it closes, handed back as the
// agreement's id and description (the partner registry opens it by its name).
inline const Lista Consulta{QStringLiteral("TfrmConveniosCons"), QStringLiteral("frmConveniosCons"),
                            QStringLiteral("Consulta Convênios"), true};
} // namespace convenios

// The agreements list: the read-only fields of the selected agreement over the grid.
class TfrmConvenios : public TCrudPadrao, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TfrmConvenios(QWidget *parent, const janelas::Meios &m,
                           const convenios::Lista &lista = convenios::Manutencao);
    ~TfrmConvenios() override;

    QLineEdit *edtId;
    QLineEdit *edtDescricao;
    QLineEdit *edtInicio;
    QLineEdit *edtFim;
    QToolButton *btnRefresh;
    ::StringGrid *StringGrid;

    void FormShow() override;
    void btnRefreshClick();
    void StringGridClick();
    void Transfere() override;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    convenios::ConveniosSql &sqlConvenios();
    // Grid emptied and filled; false after a database failure (the rows read before it stay).
    bool carrega(bool recarga);
    const bool m_consulta;
    const janelas::Meios m_faces;
    std::unique_ptr<convenios::ConveniosSql> m_dados;
};
