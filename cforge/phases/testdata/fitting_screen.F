40000 
40001*******************************************************************************
40002PROCEDURE abget_say                     &&Field Processing Statements
40003  PARAMETERS fld_num, getorsay, io_type, io_flag
40004  
40005  DO CASE
16000 
16001*******************************************************************************
16002PROCEDURE abread_1                      && Get screen S1 S1 title
16003  PARAMETERS last_flag
16004  PRIVATE temp_num
16005  
16006  exit_req = .f.
16007  temp_num = IIF (last_flag, 4, 1)
16008  DO WHILE temp_num >= 1 .AND. temp_num <= 4
16009    DO CASE
16150 
16151*******************************************************************************
16152PROCEDURE absay_1                       && Say screen S1 S1 title
16153 
16010      CASE temp_num = 1
40006    CASE getorsay .AND. fld_num = 1     &&Get statements for Field A Desc from File 
40007      DO CASE
40008        CASE io_type = 1
40009          X = 1
40010        CASE io_type = 2
40011          Y = 2
40012      ENDCASE
16011        DO get_fld WITH 'M->A', '040912000N.NN', 1
16012                                        &&Get field Desc
16013        IF ret_master
16014          RETURN
16015        ENDIF
16016        IF exit_req
16017          temp_num = temp_num - 1
16018          LOOP
16019        ENDIF
16020        DO fpseekrec WITH 'MAIN',  1, 'RG'
16021                                        && Search database MAIN MAIN file
16022        IF seek_stat > 0
16023          msg_line2 = std_text[2] + ' MAIN file'
16024          DO zm_newrec WITH 'MAIN'
16025          LOOP
16026        ENDIF
16027        DO absay_1                      && Show the record
40013    CASE .NOT.(getorsay) .AND. fld_num = 1
40014                                        &&Say statements for Field A Desc from File 
40015      Z = 3
16154    ignore_fld = .f.
16155    DO abget_say WITH 1, .f., 1, ignore_fld
16156    IF ret_master
16157      RETURN
16158    ENDIF
16159    IF .NOT. ignore_fld
16160      SET COLOR TO &f_say
16161      user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16162      @ 4, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->A + SPACE(20), 20) PICTURE user_pic
16163                                        &&Say field Desc
16164      user_pic = ''
16165      
16166      SET COLOR TO &c_screen
16167      DO abget_say WITH 1, .f., 2, ignore_fld
16168      IF ret_master
16169        RETURN
16170      ENDIF
16171    ENDIF
16172    
16028        IF exit_req
16029          temp_num = temp_num - 1
16030          LOOP
16031        ENDIF
16032        IF auto_ref
16033          DO fpseekrec WITH 'REF',  1, 'RG'
16034                                        && Seek Ref. REF REF file
16035          IF seek_stat > 0 .AND. seek_stat < 5
16036            msg_line2 = std_text[3]
16037            DO zm_unref WITH 'REF'
16038            auto_ref = .f.
16039            DO absay_1
16040            auto_ref = .t.
16041            DO prt_err
16042            LOOP
16043          ENDIF
16044        ENDIF
40016    CASE .NOT.(getorsay) .AND. fld_num = 2
40017                                        &&Say statements for Field B Desc from File REF
40018      W = 1
16045        ignore_fld = .f.
16046        DO abget_say WITH 2, .f., 1, ignore_fld
16047        IF ret_master
16048          RETURN
16049        ENDIF
16050        IF .NOT. ignore_fld
16051          SET COLOR TO &f_say
16052          user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16053          @ 5, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->B + SPACE(20), 20) PICTURE user_pic
16054                                        &&Say field Desc
16055          user_pic = ''
16056          
16057          SET COLOR TO &c_screen
16058          DO abget_say WITH 2, .f., 2, ignore_fld
16059          IF ret_master
16060            RETURN
16061          ENDIF
16062        ENDIF
16063        
16173    IF auto_ref
16174      DO fpseekrec WITH 'REF',  1, 'RG' && Seek Ref. REF REF file
16175      IF seek_stat > 0 .AND. seek_stat < 5
16176        msg_line2 = std_text[3]
16177        DO zm_unref WITH 'REF'
16178        DO prt_err
16179      ENDIF
16180    ENDIF
16181    ignore_fld = .f.
16182    DO abget_say WITH 2, .f., 1, ignore_fld
16183    IF ret_master
16184      RETURN
16185    ENDIF
16186    IF .NOT. ignore_fld
16187      SET COLOR TO &f_say
16188      user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16189      @ 5, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->B + SPACE(20), 20) PICTURE user_pic
16190                                        &&Say field Desc
16191      user_pic = ''
16192      
16193      SET COLOR TO &c_screen
16194      DO abget_say WITH 2, .f., 2, ignore_fld
16195      IF ret_master
16196        RETURN
16197      ENDIF
16198    ENDIF
16199    
16064      CASE temp_num = 3
16065        DO get_fld WITH 'M->C', '060940802N.NN', 0
16066                                        &&Get field Desc
16067        IF ret_master
16068          RETURN
16069        ENDIF
16200    SET COLOR TO &f_say
16201    user_pic = IIF (LEN(user_pic) > 0, user_pic, num_pic + '99999.99')
16202    @ 6, 9 + min(1, LEN(fld_delim)) SAY M->C PICTURE user_pic
16203                                        &&Say field Desc
16204    user_pic = ''
16205    
16206    SET COLOR TO &c_screen
16207    
16070      CASE temp_num = 4
16071        DO get_fld WITH 'M->M', '070983004N.NN', 0
16072                                        &&Get field Desc
16073        IF ret_master
16074          RETURN
16075        ENDIF
16208    SET COLOR TO &f_say
16209    MEMOEDIT(M->M, 7, 9 + min(1, LEN(fld_delim)), 10, 38 + min(1, LEN(fld_delim)), .f., memo_func2)
16210                                        &&Say field Desc
16211    CLEAR TYPEAHEAD
16212    user_pic = ''
16213    
16214    SET COLOR TO &c_screen
16215    
16076    ENDCASE
16077    IF skip_req
16078      EXIT
16079    ENDIF
16080    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)
16081  ENDDO
16082  RETURN
16083*******************************************************************************
16216  RETURN
16217*******************************************************************************
16218 
16219*******************************************************************************
16220PROCEDURE abread_2                      && Get screen S2 S2 title
16221  PARAMETERS last_flag
16222  PRIVATE temp_num
16223  
16224  exit_req = .f.
16225  temp_num = IIF (last_flag, 5, 5)
16226  DO WHILE temp_num >= 5 .AND. temp_num <= 5
16227    DO CASE
16278 
16279*******************************************************************************
16280PROCEDURE absay_2                       && Say screen S2 S2 title
16281 
16228      CASE temp_num = 5
16229        IF exit_req
16230          temp_num = temp_num - 1
16231          LOOP
16232        ENDIF
16233        IF auto_ref
16234          DO fpseekrec WITH 'REF',  1, 'RG'
16235                                        && Seek Ref. REF REF file
16236          IF seek_stat > 0 .AND. seek_stat < 5
16237            msg_line2 = std_text[3]
16238            DO zm_unref WITH 'REF'
16239            auto_ref = .f.
16240            DO absay_2
16241            auto_ref = .t.
16242            DO prt_err
16243            LOOP
16244          ENDIF
16245        ENDIF
16246        SET COLOR TO &f_say
16247        user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16248        @ 4, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->D + SPACE(20), 20) PICTURE user_pic
16249                                        &&Say field Desc
16250        user_pic = ''
16251        
16252        SET COLOR TO &c_screen
16253        
16282    IF auto_ref
16283      DO fpseekrec WITH 'REF',  1, 'RG' && Seek Ref. REF REF file
16284      IF seek_stat > 0 .AND. seek_stat < 5
16285        msg_line2 = std_text[3]
16286        DO zm_unref WITH 'REF'
16287        DO prt_err
16288      ENDIF
16289    ENDIF
16290    SET COLOR TO &f_say
16291    user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16292    @ 4, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->D + SPACE(20), 20) PICTURE user_pic
16293                                        &&Say field Desc
16294    user_pic = ''
16295    
16296    SET COLOR TO &c_screen
16297    
16254    ENDCASE
16255    IF skip_req
16256      EXIT
16257    ENDIF
16258    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)
16259  ENDDO
16260  RETURN
16261*******************************************************************************
16298  RETURN
16299*******************************************************************************
40019  ENDCASE
40020  
40021  RETURN
40022*******************************************************************************
