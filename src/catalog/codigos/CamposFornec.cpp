#include "catalog/codigos/CamposFornec.h"

#include "catalog/codigos/CodigosComum.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace codigos;

QGridLayout *CamposFornec::criaCampos(QWidget *dono)
{
    auto *campos = new QGridLayout;
    edt_CnpjFab = new QLineEdit(dono);
    edt_CnpjFab->setMinimumWidth(edt_CnpjFab->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
    edt_RazaoFab = new QLineEdit(dono);
    edt_RazaoFab->setEnabled(false);
    edt_CodForn = new QLineEdit(dono);
    btc_ConsFab = new QPushButton(QStringLiteral("Consulta"), dono);
    btc_ConsFab->setFocusPolicy(Qt::NoFocus);
    auto *cnpj = new QHBoxLayout;
    cnpj->addWidget(edt_CnpjFab, 1);
    cnpj->addWidget(btc_ConsFab);
    campos->addWidget(janelas::rotulo(QStringLiteral("Cnpj Fornecedor"), dono), 0, 0);
    campos->addLayout(cnpj, 1, 0);
    campos->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), dono), 0, 1);
    campos->addWidget(edt_RazaoFab, 1, 1);
    campos->addWidget(janelas::rotulo(QStringLiteral("Código Fornec."), dono), 0, 2);
    campos->addWidget(edt_CodForn, 1, 2);
    campos->addLayout(criaEspera(dono, Img_Produto01, lbl_Aguarde), 2, 0, 1, 3);
    campos->setColumnStretch(0, 2);
    campos->setColumnStretch(1, 4);
    campos->setColumnStretch(2, 2);
    return campos;
}

void CamposFornec::Aguarde(bool mostra)
{
    mostraEspera(Img_Produto01, lbl_Aguarde, mostra);
}

QString CamposFornec::cnpjDigitos() const
{
    return cnpj14(edt_CnpjFab->text());
}

QString CamposFornec::checaCampos()
{
    QString pendente;
    if (numeroDe(edt_CnpjFab->text()) == 0)
    {
        pendente = QStringLiteral("Cnpj do Fornecedor");
        edt_CnpjFab->clear();
    }
    if (edt_CodForn->text().trimmed().isEmpty())
    {
        pendente = QStringLiteral("Código do Fornecedor");
        edt_CodForn->clear();
    }
    return pendente;
}

void CamposFornec::escreveLinha(StringGrid &grade, int row) const
{
    grade.setCells(FornecCnpj, row, cnpjDigitos());
    grade.setCells(FornecRazao, row, edt_RazaoFab->text());
    grade.setCells(FornecCodigo, row, edt_CodForn->text());
}

void CamposFornec::leLinha(const StringGrid &grade, int row)
{
    if (row < 1 || row >= grade.RowCount())
        return;
    edt_CnpjFab->setText(grade.Cells(FornecCnpj, row));
    edt_RazaoFab->setText(grade.Cells(FornecRazao, row));
    edt_CodForn->setText(grade.Cells(FornecCodigo, row));
}
