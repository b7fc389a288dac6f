#include "catalog/codigos/CamposEan.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "core/janelas/Controles.h"
#include "core/janelas/FormPadrao.h"
#include "core/VarGlobais.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

using namespace codigos;

void CamposEan::criaCampos(QWidget *dono, QGridLayout *grade)
{
    const auto edit = [dono](int max) {
        auto *e = new QLineEdit(dono);
        TFormBase::setMaxLength(e, max);
        return e;
    };
    const auto poe = [&](const QString &rotulo, QWidget *w, int linha, int coluna, int span = 1) {
        grade->addWidget(janelas::rotulo(rotulo, dono), linha * 2, coluna, 1, span);
        grade->addWidget(w, linha * 2 + 1, coluna, 1, span);
    };

    // created in the order the Enter key walks them
    edt_Ean = edit(14);
    TFormBase::setNumbersOnly(edt_Ean);
    edt_Quantidade = edit(9);
    Rd_MultDiv = new TRadioGroup(QStringLiteral(" Multiplicador ou Divisor "),
                                 {QStringLiteral("Multiplicador"), QStringLiteral("Divisor")}, dono);
    Rd_TipoPreco = new TRadioGroup(QStringLiteral(" Tipo de Preço "),
                                   {QStringLiteral("Preço Proporcional"), QStringLiteral("% Desconto"),
                                    QStringLiteral("Sem Venda")},
                                   dono);
    edt_Percentual = edit(6);
    edt_Venda = edit(0);
    edt_Venda->setEnabled(false);
    Rd_Atacado = new TRadioGroup(QStringLiteral(" Possui Atacado"),
                                 {QStringLiteral("Não Possui Atacado"), QStringLiteral("Possui Atacado")}, dono);
    edt_QtdAtacado = edit(9);
    TFormBase::setNumbersOnly(edt_QtdAtacado);
    edt_DescAtacado = edit(6);
    edt_VendaAtac = edit(0);
    edt_VendaAtac->setEnabled(false);
    edt_AtacTotal = edit(0);
    edt_AtacTotal->setEnabled(false);
    Ck_eCommerce = new QCheckBox(QStringLiteral("Exporta para eCommerce"), dono);
    lbl_VendaPadrao = new QLabel(QStringLiteral("Venda Padrão Unidade R$ 0,00"), dono);
    QFont negrito = lbl_VendaPadrao->font();
    negrito.setBold(true);
    lbl_VendaPadrao->setFont(negrito);
    for (TRadioGroup *r : {Rd_MultDiv, Rd_TipoPreco, Rd_Atacado})
        r->setItemIndex(0);

    auto *codigo = new QWidget(dono);
    m_linhaCodigo = new QHBoxLayout(codigo);
    m_linhaCodigo->setContentsMargins(0, 0, 0, 0);
    m_linhaCodigo->addWidget(edt_Ean, 1);
    poe(QStringLiteral("Código de Barras"), codigo, 0, 0, 2);
    poe(QStringLiteral("Quantidade na Embalagem (EAN)"), edt_Quantidade, 0, 2);
    grade->addWidget(lbl_VendaPadrao, 1, 3, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(Rd_MultDiv, 2, 0, 2, 1);
    grade->addWidget(Rd_TipoPreco, 2, 1, 2, 2);
    poe(QStringLiteral("% Desc/Acrés"), edt_Percentual, 1, 3);
    poe(QStringLiteral("Venda R$"), edt_Venda, 1, 4);
    grade->addWidget(Rd_Atacado, 4, 0, 2, 2);
    poe(QStringLiteral("Quantidade Atacado"), edt_QtdAtacado, 2, 2);
    poe(QStringLiteral("% Desconto"), edt_DescAtacado, 2, 3);
    poe(QStringLiteral("Venda R$ Und"), edt_VendaAtac, 2, 4);
    poe(QStringLiteral("Venda Total Atacado"), edt_AtacTotal, 3, 4);
    grade->addWidget(Ck_eCommerce, 7, 0, 1, 2);
    grade->addLayout(criaEspera(dono, Img_Produto01, lbl_Aguarde), 7, 2, 1, 2);
    for (int c = 0; c < 5; ++c)
        grade->setColumnStretch(c, 1);
}

QString CamposEan::textoVendaPadrao() const
{
    return QStringLiteral("Venda Padrão Unidade R$ ") + br::formatFloat(FormatoValor, vendaPadrao);
}

void CamposEan::Aguarde(bool mostra)
{
    mostraEspera(Img_Produto01, lbl_Aguarde, mostra);
}

void CamposEan::Calcula_PercVendaEmbalagem()
{
    if (vendaPadrao.isZero())
    {
        edt_Venda->setText(QStringLiteral("0,00"));
        return;
    }
    const Money p = valorDe(edt_Percentual->text());
    if (p.isZero())
    {
        edt_Venda->clear();
        Rd_TipoPreco->setItemIndex(0);
        return;
    }
    Money q = valorDe(edt_Quantidade->text());
    if (q.isZero())
    {
        edt_Quantidade->setText(QStringLiteral("1"));
        q = Money(1);
    }
    edt_Venda->setText(br::formatFloat(FormatoValor, precoEmbalagem(vendaPadrao, q, p)));
}

void CamposEan::Calcula_PercAtacado()
{
    if (vendaPadrao.isZero())
    {
        edt_VendaAtac->setText(QStringLiteral("0,00"));
        return;
    }
    const Money d = valorDe(edt_DescAtacado->text());
    const Money w = valorDe(edt_QtdAtacado->text());
    if (d.isZero() || w.isZero())
    {
        edt_AtacTotal->clear();
        edt_VendaAtac->clear();
        edt_QtdAtacado->clear();
        Rd_Atacado->setItemIndex(0);
        return;
    }
    const Money v = precoEmbalagem(vendaPadrao, valorDe(edt_Quantidade->text()), d);
    edt_VendaAtac->setText(br::formatFloat(FormatoValor, v));
    edt_AtacTotal->setText(totalAtacado(v, w));
}

void CamposEan::saiTipoPreco()
{
    if (Rd_TipoPreco->ItemIndex() == 1)
    {
        edt_Percentual->setEnabled(true);
        foca(edt_Percentual);
        return;
    }
    edt_Percentual->clear();
    edt_Venda->clear();
    edt_Percentual->setEnabled(false);
    if (Rd_TipoPreco->ItemIndex() == 0)
        edt_Venda->setText(br::formatFloat(FormatoValor, vendaPadrao));
    foca(Rd_Atacado);
}

void CamposEan::saiAtacado()
{
    const bool possui = Rd_Atacado->ItemIndex() == 1;
    if (!possui)
    {
        edt_QtdAtacado->clear();
        edt_DescAtacado->clear();
    }
    edt_QtdAtacado->setEnabled(possui);
    edt_DescAtacado->setEnabled(possui);
    foca(possui ? static_cast<QWidget *>(edt_QtdAtacado) : Ck_eCommerce);
}

void CamposEan::filtraPercentual(QObject *Sender, QChar &Key)
{
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (!e || codigos::filtraPercentual(e->text(), Key))
        return;
    if (e == edt_Percentual)
        Calcula_PercVendaEmbalagem();
    else if (e == edt_DescAtacado)
        Calcula_PercAtacado();
    Key = QChar();
}

void CamposEan::saiDaEscolha(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    const QWidget *foco = QApplication::focusWidget();
    // moving between the options of one group is not leaving it
    for (TRadioGroup *grupo : {Rd_TipoPreco, Rd_Atacado})
    {
        if (!w || !grupo->isAncestorOf(w) || (foco && grupo->isAncestorOf(foco)))
            continue;
        if (grupo == Rd_TipoPreco)
            saiTipoPreco();
        else
            saiAtacado();
    }
}

bool CamposEan::codigoConfere()
{
    edt_Ean->setText(TFuncGerais::ZeroEsquerda(edt_Ean->text(), 14));
    return dvConfere(edt_Ean->text());
}

QString CamposEan::checaRegras()
{
    QString pendente;
    if (Rd_Atacado->ItemIndex() == 1)
    {
        if (valorDe(edt_QtdAtacado->text()).isZero())
            pendente = QStringLiteral("Quantidade Atacado");
    }
    else
    {
        edt_VendaAtac->clear();
        edt_QtdAtacado->clear();
        edt_DescAtacado->clear();
    }
    if (Rd_TipoPreco->ItemIndex() != 1)
    {
        edt_Percentual->clear();
        edt_Venda->clear();
    }
    else if (valorDe(edt_Percentual->text()).isZero())
        pendente = QStringLiteral("% Desconto");
    if (numeroDe(edt_Ean->text()) == 0)
        pendente = QStringLiteral("Código de Barras");
    return pendente;
}

QString CamposEan::checaCampos()
{
    QString pendente = checaRegras();
    if (valorDe(edt_Quantidade->text()).isZero())
    {
        pendente = QStringLiteral("Quantidade Código de Barras");
        edt_Quantidade->setText(QStringLiteral("1"));
    }
    return pendente;
}

void CamposEan::escreveLinha(StringGrid &grade, int row) const
{
    const QString tipos[] = {Proporc, Desconto, NaoVende};
    const int tipo = Rd_TipoPreco->ItemIndex();
    grade.setCells(EanCodigo, row, edt_Ean->text());
    grade.setCells(EanQtdEmb, row, edt_Quantidade->text());
    grade.setCells(EanPercentual, row, edt_Percentual->text());
    grade.setCells(EanVenda, row, edt_Venda->text());
    grade.setCells(EanQtdAtac, row, edt_QtdAtacado->text());
    grade.setCells(EanDescAtac, row, edt_DescAtacado->text());
    grade.setCells(EanVendaAtac, row, edt_VendaAtac->text());
    grade.setCells(EanMultDiv, row, Rd_MultDiv->ItemIndex() == 1 ? Divide : Multiplica);
    grade.setCells(EanTipoPreco, row, tipos[qBound(0, tipo, 2)]);
    grade.setCells(EanAtacado, row, Rd_Atacado->ItemIndex() == 1 ? Sim : Nao);
    grade.setCells(EanEcommerce, row, Ck_eCommerce->isChecked() ? Sim : Nao);
}

void CamposEan::leLinha(const StringGrid &grade, int row)
{
    if (row < 1 || row >= grade.RowCount())
        return;
    const auto cel = [&](int col) { return grade.Cells(col, row); };
    edt_Ean->setText(cel(EanCodigo));
    edt_Quantidade->setText(cel(EanQtdEmb));
    edt_Percentual->setText(cel(EanPercentual));
    edt_Venda->setText(cel(EanVenda));
    edt_QtdAtacado->setText(cel(EanQtdAtac));
    edt_DescAtacado->setText(cel(EanDescAtac));
    edt_VendaAtac->setText(cel(EanVendaAtac));
    if (!cel(EanMultDiv).isEmpty())
    {
        Rd_MultDiv->setItemIndex(cel(EanMultDiv) == Divide ? 1 : 0);
        const QString tipo = cel(EanTipoPreco);
        if (tipo == Proporc || tipo == Proporcional)
            Rd_TipoPreco->setItemIndex(0);
        else if (tipo == Desconto)
            Rd_TipoPreco->setItemIndex(1);
        else if (tipo == NaoVende)
        {
            Rd_TipoPreco->setItemIndex(2);
            edt_Percentual->clear();
            edt_Venda->clear();
        }
    }
    Rd_Atacado->setItemIndex(cel(EanAtacado) == Sim ? 1 : 0);
    Ck_eCommerce->setChecked(cel(EanEcommerce) == Sim);
}

LinhaEan CamposEan::linhaDosCampos(qint64 idProd) const
{
    LinhaEan l;
    l.idProd = idProd;
    l.ean = ean14(edt_Ean->text());
    l.qtdEmb = valorDe(edt_Quantidade->text()).toDouble();
    l.perDesc = valorDe(edt_Percentual->text()).toDouble();
    l.qtdAtac = valorDe(edt_QtdAtacado->text()).toDouble();
    l.descAtac = valorDe(edt_DescAtacado->text()).toDouble();
    l.multiDiv = Rd_MultDiv->ItemIndex();
    l.tamAtac = Rd_Atacado->ItemIndex();
    l.tipPreco = Rd_TipoPreco->ItemIndex();
    l.ecommerce = Ck_eCommerce->isChecked() ? 1 : 0;
    return l;
}

