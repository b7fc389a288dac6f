#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Interfaces.h"

#include <QHash>

class QLabel;
class StringGrid;

// Opened by the login for the offer items that begin today ("E") and for those that ended ("S"): on show it lists
// them, switches their prices into the stores' product rows, stamps them and stays until the user closes it.
class TfrmOfertas : public TFormBase, public janelas::IOfertas
{
    Q_OBJECT
public:
    explicit TfrmOfertas(QWidget *parent, const janelas::MeiosJanela &m);

    QLabel *lblCabecalho;
    ::StringGrid *StringGrid;
    QLabel *lblCodOferta;
    QString pTipoOferta = QStringLiteral("E");
    int PublicItens = 0;

    void defineOfertas(const QString &tipo, int itens) override
    {
        pTipoOferta = tipo;
        PublicItens = itens;
    }

    void FormShow() override;
    // Lists the pending items into the grid. 0 or -1.
    int lista();
    // Switches and stamps the listed items. 0 or -1.
    int alteraPrecos();

protected:

private:
    void montaGrade();
    bool conecta();
    QHash<int, int> m_ofertaDoItem; // item id -> its offer, as listed
};
