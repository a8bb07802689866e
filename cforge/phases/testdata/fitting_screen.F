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
16024          DO prt_err
16025          LOOP
16026        ENDIF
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
16027        IF exit_req
16028          temp_num = temp_num - 1
16029          LOOP
16030        ENDIF
16031        IF auto_ref
16032          DO fpseekrec WITH 'REF',  1, 'RG'
16033                                        && Seek Ref. REF REF file
16034          IF seek_stat > 0 .AND. seek_stat < 5
16035            msg_line2 = std_text[3]
16036            DO prt_err
16037            LOOP
16038          ENDIF
16039        ENDIF
40016    CASE .NOT.(getorsay) .AND. fld_num = 2
40017                                        &&Say statements for Field B Desc from File REF
40018      W = 1
16040        ignore_fld = .f.
16041        DO abget_say WITH 2, .f., 1, ignore_fld
16042        IF ret_master
16043          RETURN
16044        ENDIF
16045        IF .NOT. ignore_fld
16046          SET COLOR TO &f_say
16047          user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16048          @ 5, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->B + SPACE(20), 20) PICTURE user_pic
16049                                        &&Say field Desc
16050          user_pic = ''
16051          
16052          SET COLOR TO &c_screen
16053          DO abget_say WITH 2, .f., 2, ignore_fld
16054          IF ret_master
16055            RETURN
16056          ENDIF
16057        ENDIF
16058        
16173    IF auto_ref
16174      DO fpseekrec WITH 'REF',  1, 'RG' && Seek Ref. REF REF file
16175      IF seek_stat > 0 .AND. seek_stat < 5
16176        msg_line2 = std_text[3]
16177        DO prt_err
16178      ENDIF
16179    ENDIF
16180    ignore_fld = .f.
16181    DO abget_say WITH 2, .f., 1, ignore_fld
16182    IF ret_master
16183      RETURN
16184    ENDIF
16185    IF .NOT. ignore_fld
16186      SET COLOR TO &f_say
16187      user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16188      @ 5, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->B + SPACE(20), 20) PICTURE user_pic
16189                                        &&Say field Desc
16190      user_pic = ''
16191      
16192      SET COLOR TO &c_screen
16193      DO abget_say WITH 2, .f., 2, ignore_fld
16194      IF ret_master
16195        RETURN
16196      ENDIF
16197    ENDIF
16198    
16059      CASE temp_num = 3
16060        DO get_fld WITH 'M->C', '060940802N.NN', 0
16061                                        &&Get field Desc
16062        IF ret_master
16063          RETURN
16064        ENDIF
16199    SET COLOR TO &f_say
16200    user_pic = IIF (LEN(user_pic) > 0, user_pic, num_pic + '99999.99')
16201    @ 6, 9 + min(1, LEN(fld_delim)) SAY M->C PICTURE user_pic
16202                                        &&Say field Desc
16203    user_pic = ''
16204    
16205    SET COLOR TO &c_screen
16206    
16065      CASE temp_num = 4
16066        DO get_fld WITH 'M->M', '070983004N.NN', 0
16067                                        &&Get field Desc
16068        IF ret_master
16069          RETURN
16070        ENDIF
16207    SET COLOR TO &f_say
16208    MEMOEDIT(M->M, 7, 9 + min(1, LEN(fld_delim)), 10, 38 + min(1, LEN(fld_delim)), .f., memo_func2)
16209                                        &&Say field Desc
16210    CLEAR TYPEAHEAD
16211    user_pic = ''
16212    
16213    SET COLOR TO &c_screen
16214    
16071    ENDCASE
16072    IF skip_req
16073      EXIT
16074    ENDIF
16075    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)
16076  ENDDO
16077  RETURN
16078*******************************************************************************
16215  RETURN
16216*******************************************************************************
16217 
16218*******************************************************************************
16219PROCEDURE abread_2                      && Get screen S2 S2 title
16220  PARAMETERS last_flag
16221  PRIVATE temp_num
16222  
16223  exit_req = .f.
16224  temp_num = IIF (last_flag, 5, 5)
16225  DO WHILE temp_num >= 5 .AND. temp_num <= 5
16226    DO CASE
16277 
16278*******************************************************************************
16279PROCEDURE absay_2                       && Say screen S2 S2 title
16280 
16227      CASE temp_num = 5
16228        IF exit_req
16229          temp_num = temp_num - 1
16230          LOOP
16231        ENDIF
16232        IF auto_ref
16233          DO fpseekrec WITH 'REF',  1, 'RG'
16234                                        && Seek Ref. REF REF file
16235          IF seek_stat > 0 .AND. seek_stat < 5
16236            msg_line2 = std_text[3]
16237            DO prt_err
16238            LOOP
16239          ENDIF
16240        ENDIF
16241        SET COLOR TO &f_say
16242        user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16243        @ 4, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->D + SPACE(20), 20) PICTURE user_pic
16244                                        &&Say field Desc
16245        user_pic = ''
16246        
16247        SET COLOR TO &c_screen
16248        
16281    IF auto_ref
16282      DO fpseekrec WITH 'REF',  1, 'RG' && Seek Ref. REF REF file
16283      IF seek_stat > 0 .AND. seek_stat < 5
16284        msg_line2 = std_text[3]
16285        DO prt_err
16286      ENDIF
16287    ENDIF
16288    SET COLOR TO &f_say
16289    user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16290    @ 4, 9 + min(1, LEN(fld_delim)) SAY LEFT(M->D + SPACE(20), 20) PICTURE user_pic
16291                                        &&Say field Desc
16292    user_pic = ''
16293    
16294    SET COLOR TO &c_screen
16295    
16249    ENDCASE
16250    IF skip_req
16251      EXIT
16252    ENDIF
16253    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)
16254  ENDDO
16255  RETURN
16256*******************************************************************************
16296  RETURN
16297*******************************************************************************
40019  ENDCASE
40020  
40021  RETURN
40022*******************************************************************************
