// The graphs the formatter writes for the C++ side to read: each stresses one rule of the
// file format (sharing, absent values, list capacity, enumerations, joints, ropes, logic, size).
using System;
using System.Collections.Generic;

static class Suite {
    static readonly string[] Captions = { "Push", "Toggle", "Slider" };

    static PartSetting Setting(string name, PartSettingType t, float v) {
        var s = new PartSetting();
        s.SettingName = name;
        s.PartSettingType = t;
        s.Value = v;
        return s;
    }

    static PartData Part(int pid, string name, int prefab, int settings) {
        var p = new PartData();
        p.PartName = name;
        p.PartDescription = "A " + name.ToLowerInvariant() + " for machines";
        p.PartSku = "";
        p.PartPrefab = prefab;
        p.pid = pid;
        p.partMaterialId = prefab % 5;
        p.density = 1.5f;
        p.savedVelocities = new[] { new SerializableVector2(0.5f, -2), new SerializableVector2(0, 0) };
        p.savedAngularVelocities = new[] { 90f, -0.25f };
        p.Z_layer = pid % 5 - 2;
        p.lastPositions = new[] { new SerializableVector3(pid % 97, 3.25f, 0.5f), new SerializableVector3(1, 2, 3) };
        p.lastRotations = new[] { 45f, 359.5f };
        p.partColorOverride = new SerializableColor(0, 0, 0, 0);
        p.partSettings.Add(Setting("Control Switch", PartSettingType.Switch, 1));
        p.partSettings[0].IntValue = 1;
        p.partSettings[0].IndexValue = 0;
        p.partSettings[0].StringValue = "Go";
        p.partSettings[0].CustomControlVisible = true;
        p.partSettings[0].customControlAnchor = new SerializableVector2(120, 40);
        for (int i = 1; i < settings; i++) {
            var s = Setting("Setting " + i, (PartSettingType)(i % 10), i * 0.5f);
            s.Min = -i;
            s.Max = i * 10;
            if (s.PartSettingType == PartSettingType.Options) s.stringOptions = Captions;
            if (s.PartSettingType == PartSettingType.Color) s.points.Add(new SerializableVector3(1, 0.5f, 0.25f));
            if (s.PartSettingType == PartSettingType.JointSelect) { s.indexListPrimary.Add(212345678); s.indexListSecondary.Add(3); }
            if (s.PartSettingType == PartSettingType.Axis2D) s.Value2D = new SerializableVector2(0.75f, -1);
            p.partSettings.Add(s);
        }
        return p;
    }

    static WorldData World(params PartData[] parts) {
        var w = new WorldData();
        w.environmentDataId = 2;
        w.zoom = 12.5f;
        w.cameraLocation = new SerializableVector2(-4, 7.5f);
        w.partsData = parts;
        w.logicData = new LogicData();
        return w;
    }

    public static WorldData Large(int parts, int settings) {
        var list = new PartData[parts];
        for (int i = 0; i < parts; i++) list[i] = Part(100000000 + i, "Beam", i % 90, settings);
        return World(list);
    }

    public static IEnumerable<KeyValuePair<string, WorldData>> All() {
        var r = new List<KeyValuePair<string, WorldData>>();
        Action<string, WorldData> add = (n, w) => r.Add(new KeyValuePair<string, WorldData>(n, w));

        add("one_part", World(Part(112345678, "Wheel", 7, 4)));

        var many = new PartData[60];
        for (int i = 0; i < many.Length; i++) many[i] = Part(110000000 + i * 7, "Part" + i, i, 1 + i % 12);
        var mw = World(many);
        mw.FollowingID = many[3].pid;
        add("many_parts", mw);

        // Two parts from one template share the caption array; one part shares it twice.
        var a = Part(111111111, "Switch", 3, 1);
        var b = Part(122222222, "Switch", 3, 1);
        var shared = new[] { "Off", "On", "" , null, "Off" };
        foreach (var p in new[] { a, b }) {
            var s = Setting("Mode", PartSettingType.Options, 1);
            s.stringOptions = shared;
            p.partSettings.Add(s);
        }
        var own = Setting("Other", PartSettingType.Options, 0);
        own.stringOptions = new[] { "Off", "On" };
        a.partSettings.Add(own);
        var again = Setting("Mode again", PartSettingType.Options, 0);
        again.stringOptions = shared;
        a.partSettings.Add(again);
        add("shared_captions", World(a, b));

        // Absent against empty strings, and texts beyond ASCII.
        var st = Part(133333333, "Ünïcødé ✓ 部品 🚀", 1, 1);
        st.PartSku = null;
        st.PartDescription = "";
        var ab = Setting(null, PartSettingType.Float, 0);
        ab.StringValue = "";
        ab.UnlockSku = null;
        st.partSettings.Add(ab);
        var em = Setting("", PartSettingType.Float, 0);
        em.StringValue = null;
        em.UnlockSku = "";
        em.stringOptions = new string[0];
        st.partSettings.Add(em);
        var esc = Setting("quote \" backslash \\ tab \t newline \n", PartSettingType.Float, 0);
        esc.StringValue = "same text";
        esc.UnlockSku = "same text";
        st.partSettings.Add(esc);
        add("strings", World(st));

        // Lists whose _items is longer than _size.
        var cap = Part(144444444, "Capacity", 2, 3);  // three settings: four slots
        var big = new List<PartSetting>(16);
        big.Add(Setting("Only", PartSettingType.Float, 1));
        var cp = Part(144444445, "Capacity", 2, 1);
        cp.partSettings = big;
        var shrunk = Setting("Shrunk", PartSettingType.JointSelect, 0);
        for (int i = 0; i < 9; i++) { shrunk.indexListPrimary.Add(200000000 + i); shrunk.points.Add(new SerializableVector3(i, i, i)); }
        shrunk.indexListPrimary.RemoveRange(2, 7);
        shrunk.points.RemoveRange(1, 8);
        cp.partSettings.Add(shrunk);
        add("list_capacity", World(cap, cp));

        // Every value of every enumeration.
        var en = Part(155555555, "Enums", 4, 1);
        for (int i = 0; i < 10; i++) en.partSettings.Add(Setting("Kind " + i, (PartSettingType)i, i));
        var ew = World(en);
        var joints = new List<JointData>();
        for (int i = 0; i < 4; i++) { var j = new JointData(); j.joint_id = 210000000 + i; j.jointType = (NewJointType)i; joints.Add(j); }
        ew.jointsData = joints.ToArray();
        var ropes = new List<RopeData>();
        for (int i = 0; i < 5; i++) { var q = new RopeData(); q.rope_id = 410000000 + i; q.ropeType = (RopeType)i; ropes.Add(q); }
        ew.ropesData = ropes.ToArray();
        var cons = new List<LogicConnection>();
        for (int i = 0; i < 4; i++) { var c = new LogicConnection(); c.ConnectionType = (LogicConnectionType)i; c.SendOn = i % 2 == 1; cons.Add(c); }
        ew.logicData.Connections = cons.ToArray();
        add("enums", ew);

        // Joints with several pairs.
        var jw = World(Part(161111111, "Frame", 5, 2), Part(162222222, "Wheel", 6, 2), Part(163333333, "Wheel", 6, 2));
        var joint = new JointData();
        joint.joint_id = 234567812;
        joint.centerPosition = new SerializableVector3(1.5f, -2.25f, 0);
        joint.jointType = NewJointType.Wheel;
        joint.JointName = "Front axle";
        joint._useMotor = true;
        joint._motorSpeed = -250;
        joint._useLimits = true;
        joint._limitLow = -30;
        joint._limitHigh = 45.5f;
        for (int i = 0; i < 3; i++) {
            var pp = new JointPartPair();
            pp.joint_pair_id = 310000000 + i;
            pp.part_id_a = 161111111;
            pp.part_id_b = 162222222 + i;
            pp.body_id_a = i;
            pp.body_id_b = 0;
            pp.collider_ids_a.Add(i);
            pp.collider_ids_a.Add(i + 1);
            pp.collider_ids_b.Add(0);
            joint.part_pair_list.Add(pp);
        }
        var screw = new JointData();
        screw.joint_id = 287654321;
        screw.part_pair_list.Add(new JointPartPair());
        jw.jointsData = new[] { joint, screw };
        add("joints", jw);

        // Ropes: tie points and lengths; knot points are written absent.
        var rw = World(Part(171111111, "Hook", 8, 1), Part(172222222, "Weight", 9, 1));
        var r1 = new RopeData();
        r1.rope_id = 423456789; r1.part_a_id = 171111111; r1.part_b_id = 172222222;
        r1.body_a_id = 0; r1.body_b_id = 1;
        r1.anchorOffset1 = new SerializableVector3(0.25f, -0.5f, 0);
        r1.anchorOffset2 = new SerializableVector3(-1, 0, 0.5f);
        r1.maxDistance = 6.75f; r1.ropeType = RopeType.Chain;
        var r2 = new RopeData();
        r2.rope_id = 487654321; r2.ropeType = RopeType.Spring; r2.maxDistance = 1;
        rw.ropesData = new[] { r1, r2 };
        add("ropes", rw);

        // Logic whose part references and gates share position records.
        var lw = World(Part(181111111, "Button", 10, 1), Part(182222222, "Lamp", 11, 1));
        var pos = new SerializableVector2(0.05f, 0.95f);
        var pr1 = new LogicPartReference(); pr1.PartId = 181111111; pr1.AnchoredPosition = pos;
        var pr2 = new LogicPartReference(); pr2.PartId = 182222222; pr2.AnchoredPosition = new SerializableVector2(0.5f, 0.5f);
        var g1 = new LogicAndOrReference(); g1.LogicId = 512345678; g1.AnchoredPosition = pos; g1.Type = 1;
        var g2 = new LogicAndOrReference(); g2.LogicId = 587654321; g2.AnchoredPosition = pr2.AnchoredPosition; g2.IsOn = false;
        var c1 = new LogicConnection { OutputPartID = 181111111, OutputID = 0, InputPartID = 512345678, InputID = 1, ConnectionType = LogicConnectionType.PartToAndOr, SendOn = true };
        var c2 = new LogicConnection { OutputPartID = 512345678, OutputID = 0, InputPartID = 182222222, InputID = 0, ConnectionType = LogicConnectionType.AndOrToPart };
        lw.logicData.PartReferences = new[] { pr1, pr2 };
        lw.logicData.AndOrReferences = new[] { g1, g2 };
        lw.logicData.Connections = new[] { c1, c2 };
        add("logic", lw);

        // Absent records and array entries; special floats; odd numbers.
        var nw = World(Part(191111111, "Odd", 12, 2), null);
        nw.cameraLocation = null;
        nw.logicData = null;
        nw.GlobalProjectID = 4242;
        nw.VersionNumber = 7;
        var odd = nw.partsData[0];
        odd.partColorOverride = null;
        odd.savedVelocities = new SerializableVector2[] { null, new SerializableVector2(float.NaN, float.PositiveInfinity) };
        odd.lastRotations = new[] { -0.0f, float.NegativeInfinity, 1e-45f, float.MaxValue };
        odd.partSettings[0].Value2D = null;
        odd.partSettings[0].customControlAnchor = null;
        odd.partSettings.Add(null);
        odd.pid = int.MinValue;
        odd.PartPrefab = int.MaxValue;
        odd.partSettings[1].PartSettingType = (PartSettingType)42;
        add("nulls_and_odd_values", nw);

        add("empty", new WorldData());
        add("large", Large(1000, 20));
        return r;
    }
}
