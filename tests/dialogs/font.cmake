# font dialog tests
mirelto_add_qtest(tst_fontchooser SOURCES tst_fontchooser.cpp LIBS Mirelto::Dialogs Mirelto::TestSupport)
mirelto_add_qtest(tst_stdfont SOURCES tst_stdfont.cpp LIBS Mirelto::Dialogs)
mirelto_add_qtest(tst_qtfontdialog SOURCES tst_qtfontdialog.cpp tst_qttranslation.h LIBS Mirelto::Dialogs)
