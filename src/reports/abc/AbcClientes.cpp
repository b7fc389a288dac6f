#include "reports/abc/AbcClientes.h"

#include "core/ColorButton.h"
#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TAbcClientesBase::TAbcClientesBase(QWidget *parent, const QString &titulo, Relatorio relatorio)
    : TFormBase(parent), m_rel(std::move(relatorio))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    edt_Inicial = new QLineEdit(this);
    edt_Inicial->setObjectName(QStringLiteral("edt_Inicial"));
    edt_Final = new QLineEdit(this);
    edt_Final->setObjectName(QStringLiteral("edt_Final"));
    for (QLineEdit *e : {edt_Inicial, edt_Final})
    {
        e->setMaxLength(10);
        e->setFixedWidth(110);
    }
    Btc1 = new TColorButton(QStringLiteral("Imprime Relatório"), this);
    Btc1->setObjectName(QStringLiteral("Btc1"));
    Btc1->setMinimumHeight(34);
    Btc1->setAutoDefault(false);
    connect(Btc1, &QPushButton::clicked, this, &TAbcClientesBase::Btc1Click);
}

void TAbcClientesBase::montaJanela(QLayout *meio)
{
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 0, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 0, 1);
    g->addWidget(edt_Inicial, 1, 0);
    g->addWidget(edt_Final, 1, 1);
    g->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(g);
    if (meio)
        layout->addLayout(meio);
    layout->addStretch();
    layout->addWidget(Btc1);
    FormCreate();
    OnKeyPress(edt_Inicial, &TAbcClientesBase::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TAbcClientesBase::edt_InicialKeyPress);
}

void TAbcClientesBase::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    if (Key == QChar(13))
        Datas(Sender);
}

bool TAbcClientesBase::existe(const std::function<void(db::DbQuery &)> &prepara,
                              const std::function<void(const db::DbQuery &)> &le)
{
    TDataModulo1 &dm = *DataModulo1;
    if (!dm.Conecta())
    {
        Mensagem(QStringLiteral("Problema de Conexão c/Banco, Tente novamente, por gentileza"),
                 QStringLiteral("Conexão com Banco de Dados"));
        return false;
    }
    try
    {
        db::DbQuery q(&dm.FDConnection1);
        prepara(q);
        q.Open();
        if (q.Eof())
            return false;
        if (le)
            le(q);
        return true;
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"), QStringLiteral("Conexão com Banco"));
        dm.GravaErro(QStringLiteral("Busca SQL DataModulo1, ") + m_rel.nome, janelas::textoErro(e));
        return false;
    }
}

void TAbcClientesBase::Btc1Click()
{
    const QString textoIni = edt_Inicial->text().trimmed();
    const QString textoFim = edt_Final->text().trimmed();
    const auto dIni = leDataCampo(textoIni);
    const auto dFim = leDataCampo(textoFim);
    if (textoIni.size() < 6 || textoFim.size() < 6 || !dIni || !dFim || *dFim < *dIni)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    const QString ini = TFuncGerais::Dat_Car(*dIni);
    const QString fim = TFuncGerais::Dat_Car(*dFim);
    if (!preparaFiltro())
        return;
    const auto prepara = [&](db::DbQuery &q) { comando(q, ini, fim); };
    if (!existe(prepara))
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Acesso ao Banco NFe"));
        semMovimento();
        return;
    }
    if (!Confirma(QStringLiteral("Confirma Impressão ?")))
        return;
    TDataModule1R &dmr = *DataModule1R;
    const QString semConexao = QStringLiteral("Sem Conexão c/Banco de Dados. Tente Novamente, por favor.");
    if (!dmr.Conecta())
    {
        Mensagem(semConexao, QStringLiteral("Impressão da Nota"));
        return;
    }
    try
    {
        dmr.Qry1.Close();
        prepara(dmr.Qry1);
        dmr.Qry1.Open();
    }
    catch (const db::DbError &e)
    {
        Mensagem(semConexao, QStringLiteral("Impressão da Nota"));
        DataModulo1->GravaErro(QStringLiteral("Busca SQL DataModule1R, ") + m_rel.nome, janelas::textoErro(e));
        return;
    }
    const QString caminho = TDataModule1R::templatePath(m_rel.modelo);
    if (!QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, m_rel.modelo, Public_Leitura_Versao);
    report::Report &rel = dmr.frxReport11;
    if (rel.loadFromFile(caminho))
    {
        QString primeira;
        if (vetLojasT.size() > 1)
            primeira = TFuncGerais::parteTexto(vetLojasT[1].mid(3), QStringLiteral("|")).trimmed();
        rel.setVariable(QStringLiteral("Loja"), primeira);
        rel.setVariable(QStringLiteral("LojaAtual"), primeira);
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_Versao);
        rel.setVariable(QStringLiteral("DataIni"), TFuncGerais::DataInvToStr(ini));
        rel.setVariable(QStringLiteral("DataFim"), TFuncGerais::DataInvToStr(fim));
        if (rel.prepare())
            rel.showPreview(this);
        else
            Mensagem(rel.errorString());
    }
    else
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"));
    dmr.Qry1.Close();
    close();
}

void TAbcClientesBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TAbcClientesBase::FormClose()
{
    if (DataModulo1)
        DataModulo1->Desconecta();
    if (DataModule1R)
        DataModule1R->Desconecta();
}
