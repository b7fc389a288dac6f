#include "catalog/codigos/CodigoBarrasBase.h"

#include "catalog/codigos/CodigosComum.h"
#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace codigos;

TCodigoBarrasBase::TCodigoBarrasBase(QWidget *parent) : TCrudPadraoGrid(parent)
{
    m_campos = new QGridLayout;
    layoutPrincipal()->insertLayout(1, m_campos);
    lblInstrucao = new QLabel(QStringLiteral("Para Excluir ou Alterar um Item, Selecione esse item navegando sobre "
                                             "a Grade e depois Pressione Altera ou Exclui"),
                              this);
    layoutPrincipal()->insertWidget(2, lblInstrucao);
    criaCampos(this, m_campos);
    const auto primeira = [](TRadioGroup *r) { return [r] { r->setItemIndex(0); }; };
    // the prices are computed, never typed; the web-shop flag is never locked
    defineCampos({{.widget = edt_Ean},
                  {.widget = edt_Quantidade},
                  {.widget = edt_Percentual},
                  {.widget = edt_Venda, .automatico = true},
                  {.widget = edt_QtdAtacado},
                  {.widget = edt_DescAtacado},
                  {.widget = edt_VendaAtac, .automatico = true},
                  {.widget = Ck_eCommerce, .repousa = false},
                  {.widget = Rd_TipoPreco, .esvazia = primeira(Rd_TipoPreco)},
                  {.widget = Rd_MultDiv, .esvazia = primeira(Rd_MultDiv)},
                  {.widget = Rd_Atacado, .esvazia = primeira(Rd_Atacado)}});
    montaGradeEan(*StringGrid);
    resize(1040, 640);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TCodigoBarrasBase::StringGridClick);
    FormCreate();
    OnExit(edt_Ean, &TFormBase::RotZer);
    OnKeyPress(edt_Ean, &TCodigoBarrasBase::edt_EanKeyPress);
    OnKeyPress(edt_Quantidade, &TFormBase::SoNumerosDecimais);
    OnKeyPress(edt_Percentual, &TCodigoBarrasBase::SoNumerosDec_TipPreco);
    OnKeyPress(edt_DescAtacado, &TCodigoBarrasBase::SoNumerosDec_TipPreco);
    OnKeyPress(Ck_eCommerce, &TCodigoBarrasBase::Ck_eCommerceKeyPress);
}

QString TCodigoBarrasBase::titulo(Titulo t) const
{
    switch (t)
    {
    case Titulo::Verificacao:
        return QStringLiteral("Verificação EAN");
    case Titulo::Consulta:
        return QStringLiteral("Consulta EAN");
    case Titulo::Validacao:
        return QStringLiteral("Validações Códigos de Barras");
    case Titulo::Selecao:
        return QStringLiteral("Alteração EAN");
    }
    return {};
}

void TCodigoBarrasBase::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TCodigoBarrasBase::FormShow()
{
    Public_Chave = 1;
    Repouso();
    Transfere();
    lbl_VendaPadrao->setText(textoVendaPadrao());
    Aguarde(false);
    if (!dados().AcessoPerfil(nomeJanela(), windowTitle()))
        close();
}

void TCodigoBarrasBase::ChangeExit(QObject *Sender)
{
    TCrudPadraoGrid::ChangeExit(Sender);
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
        return;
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

void TCodigoBarrasBase::SoNumerosDec_TipPreco(QObject *Sender, QChar &Key)
{
    filtraPercentual(Sender, Key);
}

void TCodigoBarrasBase::Ck_eCommerceKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(27))
    {
        Key = QChar();
        if (Confirma(QStringLiteral("Deseja Abandonar ?")))
            close();
    }
    else if (Key == QChar(13))
    {
        Key = QChar();
        if (Confirma(QStringLiteral("Deseja Gravar ?")))
            btnSalvarClick();
    }
}

bool TCodigoBarrasBase::ChecaDv()
{
    edt_Ean->setText(TFuncGerais::ZeroEsquerda(edt_Ean->text(), 14));
    return dvConfere(edt_Ean->text());
}

bool TCodigoBarrasBase::ChecaEanGrade()
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(EanCodigo, r) == edt_Ean->text())
            return true;
    return false;
}

void TCodigoBarrasBase::edt_EanKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (!ChecaDv())
    {
        Mensagem(QStringLiteral("Dígito Verificador Inválido"), titulo(Titulo::Verificacao));
        if (numeroDe(edt_Ean->text()) >= LimiteGeraDv || !Confirma(QStringLiteral("Deseja que o Sistema Gere o DV ?")))
        {
            foca(edt_Ean);
            return;
        }
        edt_Ean->setText(geraDv(edt_Ean->text()));
    }
    if (ChecaEanGrade())
    {
        Mensagem(QStringLiteral("Código já Existente"), titulo(Titulo::Verificacao));
        foca(edt_Ean);
        return;
    }
    Aguarde(true);
    const QString resposta = consultaEan(dados(), edt_Ean->text());
    Aguarde(false);
    if (resposta != u"EAN Não Encontrado")
    {
        Mensagem(resposta, titulo(Titulo::Consulta));
        foca(edt_Ean);
    }
}

QString TCodigoBarrasBase::checaCampos()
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
    if (valorDe(edt_Quantidade->text()).isZero())
    {
        pendente = QStringLiteral("Quantidade Código de Barras");
        edt_Quantidade->setText(QStringLiteral("1"));
    }
    return pendente;
}

void TCodigoBarrasBase::escreveLinha(int row)
{
    const QString tipos[] = {Proporc, Desconto, NaoVende};
    const int tipo = Rd_TipoPreco->ItemIndex();
    StringGrid->setCells(EanCodigo, row, edt_Ean->text());
    StringGrid->setCells(EanQtdEmb, row, edt_Quantidade->text());
    StringGrid->setCells(EanPercentual, row, edt_Percentual->text());
    StringGrid->setCells(EanVenda, row, edt_Venda->text());
    StringGrid->setCells(EanQtdAtac, row, edt_QtdAtacado->text());
    StringGrid->setCells(EanDescAtac, row, edt_DescAtacado->text());
    StringGrid->setCells(EanVendaAtac, row, edt_VendaAtac->text());
    StringGrid->setCells(EanMultDiv, row, Rd_MultDiv->ItemIndex() == 1 ? Divide : Multiplica);
    StringGrid->setCells(EanTipoPreco, row, tipos[qBound(0, tipo, 2)]);
    StringGrid->setCells(EanAtacado, row, Rd_Atacado->ItemIndex() == 1 ? Sim : Nao);
    StringGrid->setCells(EanEcommerce, row, Ck_eCommerce->isChecked() ? Sim : Nao);
}

void TCodigoBarrasBase::Transfere()
{
    const int row = Public_Chave;
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    const auto cel = [&](int col) { return StringGrid->Cells(col, row); };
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

void TCodigoBarrasBase::StringGridClick()
{
    const int row = StringGrid->Row();
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    Public_Chave = row;
    Transfere();
}

void TCodigoBarrasBase::Habilita()
{
    TCrudPadraoGrid::Habilita();
    foca(edt_Ean);
}

void TCodigoBarrasBase::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}
