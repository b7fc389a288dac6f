#include "invoicing/gestao/series/frm_FixaNFe.h"
#include "invoicing/gestao/Comum.h"
#include "platform/sys/Relogio.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbLike.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>

TfrmFixaNFe *frmFixaNFe = nullptr;

namespace
{
const QString SqlLoja = QStringLiteral("SELECT cnpj, razao_soc, serie_atual FROM public.lojas where id_loja = :loja;");
const QString SqlPosterior = QStringLiteral(
    "SELECT id_nfe, id_loja, num_nfe, serie_nfe FROM public.nfe_lojas where id_nfe like :prefixo escape '\\' "
    "And num_nfe > :numero limit 1;");
const QString SqlSerie = QStringLiteral("UPDATE public.lojas SET serie_atual = :serie WHERE id_loja = :loja;");
const QString SqlSemente = QStringLiteral(
    "INSERT INTO public.nfe_lojas(id_nfe,id_loja,num_nfe,cnpj_loja,cnpj_dest,data_ocor,hora_ocor,mensagem,serie_nfe,"
    "prot_aut,status) VALUES (:id_nfe,:id_loja,:num_nfe,:cnpj_loja,:cnpj_dest,:data_ocor,:hora_ocor,:mensagem,"
    ":serie_nfe,:prot_aut,:status);");
const QString TituloTabela = QStringLiteral("Acesso a Tabela NFe_Lojas");
const QString SemAcesso = QStringLiteral("Não foi possível Acessar a Tabela de NFe, pode ser conexão. Tente novamente, por favor");

} // namespace

TfrmFixaNFe::TfrmFixaNFe(QWidget *parent) : TFormBase(parent)
{
    if (!frmFixaNFe)
        frmFixaNFe = this;
    setObjectName(QStringLiteral("frmFixaNFe"));
    setWindowTitle(QStringLiteral("Fixa NFe, Série e Número"));
    auto *g = new QGridLayout(this);
    lstLoja = new QListWidget(this);
    lstLoja->setObjectName(QStringLiteral("lstLoja"));
    edtSerie = new QLineEdit(this);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    TFormBase::setNumbersOnly(edtSerie);
    TFormBase::setMaxLength(edtSerie, 3);
    edtNota = new QLineEdit(this);
    edtNota->setObjectName(QStringLiteral("edtNota"));
    TFormBase::setNumbersOnly(edtNota);
    TFormBase::setMaxLength(edtNota, 9);
    Btc1 = new QPushButton(QStringLiteral("Gravar"), this);
    Btc1->setObjectName(QStringLiteral("Btc1"));
    g->addWidget(janelas::rotulo(QStringLiteral("Escolha a Loja"), this), 0, 0, 1, 2);
    g->addWidget(lstLoja, 1, 0, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Série"), this), 2, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Nº da Nota"), this), 2, 1);
    g->addWidget(edtSerie, 3, 0);
    g->addWidget(edtNota, 3, 1);
    g->addWidget(Btc1, 4, 1);
    connect(Btc1, &QPushButton::clicked, this, &TfrmFixaNFe::Btc1Click);
    FormCreate();
    resize(420, 360);
}

TfrmFixaNFe::~TfrmFixaNFe()
{
    if (frmFixaNFe == this)
        frmFixaNFe = nullptr;
}

void TfrmFixaNFe::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TfrmFixaNFe::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmFixaNFe::FormShow()
{
    lstLoja->clear();
    for (int i = 1; i < vetLojasT.size(); ++i)
    {
        const QString &l = vetLojasT.at(i);
        const qsizetype fim = l.indexOf(QStringLiteral(" |"));
        lstLoja->addItem(l.left(2) + u'-' + l.mid(3, fim < 0 ? -1 : fim - 3));
    }
}

void TfrmFixaNFe::FormClose()
{
    DataModulo1->Qry1.Close();
    DataModulo1->Desconecta();
}

QString TfrmFixaNFe::BuscaSql(const QString &loja, const QString &serie, const QString &nota)
{
    if (!DataModulo1->Conecta())
    {
        Mensagem(QStringLiteral("Problema de Conexão c/Banco, Tente novamente, por gentileza"));
        return QStringLiteral("ERR");
    }
    db::DbQuery q(&DataModulo1->FDConnection1);
    try
    {
        q.setSql(SqlPosterior);
        q.ParamByName(QStringLiteral("prefixo")).setAsString(db::prefixoLike(loja + serie));
        q.ParamByName(QStringLiteral("numero")).setAsInteger(nota.toLongLong());
        q.Open();
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"));
        DataModulo1->GravaErro(QStringLiteral("Erro de Leitura 2 Numeração"), e.message());
        DataModulo1->Desconecta();
        return QStringLiteral("ERR");
    }
    return q.Eof() ? QStringLiteral("EOF") : q.FieldByName(QStringLiteral("num_nfe")).AsString();
}

bool TfrmFixaNFe::grava(const QString &loja, const QString &serie, const QString &nota, const QString &cnpj)
{
    try
    {
        db::DbTransaction tx(DataModulo1->FDConnection1);
        db::DbQuery q(&DataModulo1->FDConnection1);
        q.setSql(SqlSerie);
        q.ParamByName(QStringLiteral("serie")).setAsString(serie);
        q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.toInt());
        q.ExecSQL();
        q.setSql(SqlSemente);
        const QList<std::pair<QString, QVariant>> valores = {
            {QStringLiteral("id_nfe"), loja + serie + nota},
            {QStringLiteral("id_loja"), loja.toInt()},
            {QStringLiteral("num_nfe"), nota.toInt()},
            {QStringLiteral("cnpj_loja"), cnpj},
            {QStringLiteral("cnpj_dest"), QStringLiteral(" ")},
            {QStringLiteral("data_ocor"), TFuncGerais::Dat_Car(relogio::hoje())},
            {QStringLiteral("hora_ocor"), relogio::hora().toString(QStringLiteral("HH:mm:ss"))},
            {QStringLiteral("mensagem"), QStringLiteral("Gravação Inicial, Parametrização")},
            {QStringLiteral("serie_nfe"), serie.toInt()},
            {QStringLiteral("prot_aut"), QStringLiteral(" ")},
            {QStringLiteral("status"), QStringLiteral(" ")}};
        for (const auto &[nome, valor] : valores)
            q.ParamByName(nome).setValue(valor);
        q.ExecSQL();
        tx.commit();
        return true;
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Erro de Gravação ") + e.message().trimmed());
        DataModulo1->GravaErro(QStringLiteral("Erro Insert NFe_Lojas, INSERT"), e.message());
        DataModulo1->Desconecta();
        return false;
    }
}

void TfrmFixaNFe::Btc1Click()
{
    QListWidgetItem *item = lstLoja->currentItem();
    if (!item)
    {
        Mensagem(QStringLiteral("Informe a Loja"));
        lstLoja->setFocus();
        return;
    }
    // the series and numbering are the store's own: only a user of that store sets them
    const QString loja = item->text().left(2);
    if (!DataModulo1->ChecaUsuLoja(loja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + loja,
                 QStringLiteral("Seleção de Loja"));
        lstLoja->setFocus();
        return;
    }
    if (TFuncGerais::So_NumerosT(edtSerie->text()).toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Informe o Número de Série"));
        return;
    }
    if (TFuncGerais::So_NumerosT(edtNota->text()).toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Informe o Número da Nota"));
        return;
    }
    edtSerie->setText(TFuncGerais::completaZerosEsquerda(TFuncGerais::So_NumerosT(edtSerie->text()), 3));
    edtNota->setText(TFuncGerais::completaZerosEsquerda(TFuncGerais::So_NumerosT(edtNota->text()), 9));
    const QString dados = DataModulo1->Acesso_Sql(SqlLoja, QStringLiteral("LojaSerie"),
                                                  {{QStringLiteral("loja"), loja.toInt()}});
    if (dados.size() <= 4)
    {
        Mensagem(QStringLiteral("Erro de Acesso a Dados da Loja"));
        lstLoja->setFocus();
        return;
    }
    const QString cnpj = TFuncGerais::Le_Campo(1, dados);
    const QString posterior = BuscaSql(loja, edtSerie->text(), edtNota->text());
    if (posterior == u"ERR")
    {
        Mensagem(SemAcesso, TituloTabela);
        return;
    }
    if (posterior != u"EOF")
    {
        Mensagem(QStringLiteral("Existe Nota Posterior a ") + edtNota->text() + QStringLiteral(". A Nota ") + posterior);
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Atualizar o Emissor da Loja com Esses Dados ?")))
        return;
    if (grava(loja, edtSerie->text(), edtNota->text(), cnpj))
        Mensagem(QStringLiteral("Dados Atualizados"));
    else
        Mensagem(SemAcesso, TituloTabela);
}
