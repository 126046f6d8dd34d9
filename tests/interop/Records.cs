// The project records as plain serialisable classes, written from the record tables, so that
// Mono's binary formatter can act as the reference writer and reader of project files.
using System;
using System.Collections.Generic;

public enum PartSettingType { Float = 0, Boolean = 1, Switch = 2, Scaler = 3, Axis2D = 4, Reference = 5, Options = 6, Color = 7, Material = 8, JointSelect = 9 }
public enum NewJointType { Screw = 0, Rope = 1, Wheel = 2, CenteredWheel = 3 }
public enum RopeType { Rope = 0, Chain = 1, Elastic = 2, Bar = 3, Spring = 4 }
public enum LogicConnectionType { PartToPart = 0, PartToAndOr = 1, AndOrToPart = 2, AndOrToAndOr = 3 }

[Serializable]
public class SerializableVector2 {
    public float x;
    public float y;
    public SerializableVector2() {}
    public SerializableVector2(float rX, float rY) { x = rX; y = rY; }
}

[Serializable]
public class SerializableVector3 {
    public float x;
    public float y;
    public float z;
    public SerializableVector3() {}
    public SerializableVector3(float rX, float rY, float rZ) { x = rX; y = rY; z = rZ; }
}

[Serializable]
public class SerializableColor {
    public float r;
    public float g;
    public float b;
    public float a;
    public SerializableColor() {}
    public SerializableColor(float rR, float rG, float rB, float rA) { r = rR; g = rG; b = rB; a = rA; }
}

[Serializable]
public class PartSetting {
    public string SettingName;
    public PartSettingType PartSettingType = PartSettingType.Boolean;
    public float Value;
    public SerializableVector2 Value2D = new SerializableVector2(0, 0);
    public int IntValue;
    public int IndexValue;
    public string StringValue;
    public float Min;
    public float Max;
    public List<int> indexListPrimary = new List<int>();
    public List<int> indexListSecondary = new List<int>();
    public List<SerializableVector3> points = new List<SerializableVector3>();
    public string[] stringOptions;
    public string UnlockSku;
    public bool CustomControlVisible;
    public SerializableVector2 customControlAnchor = new SerializableVector2(-1, -1);
    public SerializableVector2 defaultScreenPosition = new SerializableVector2(0, 0);
}

[Serializable]
public class PartData {
    public string PartName;
    public string PartDescription;
    public string PartSku;
    public int PartPrefab;
    public int pid = -1;
    public int partMaterialId;
    public float buoyancy = 1;
    public float density = 1;
    public SerializableVector2[] savedVelocities = new SerializableVector2[0];
    public float[] savedAngularVelocities = new float[0];
    public int Z_layer;
    public SerializableVector3[] lastPositions = new SerializableVector3[0];
    public float[] lastRotations = new float[0];
    public SerializableColor partColorOverride;
    public List<PartSetting> partSettings = new List<PartSetting>();
}

[Serializable]
public class JointPartPair {
    public int joint_pair_id = -1;
    public int part_id_a;
    public int part_id_b;
    public int body_id_a;
    public int body_id_b;
    public List<int> collider_ids_a = new List<int>();
    public List<int> collider_ids_b = new List<int>();
    public bool joint_created;
}

[Serializable]
public class JointData {
    public int joint_id;
    public List<JointPartPair> part_pair_list = new List<JointPartPair>();
    public SerializableVector3 centerPosition;
    public NewJointType jointType;
    public string JointName = "";
    public bool _useMotor;
    public float _motorSpeed = 10;
    public bool _useLimits;
    public float _limitLow;
    public float _limitHigh = 360;
}

[Serializable]
public class RopeData {
    public int rope_id;
    public int part_a_id;
    public int part_b_id;
    public int body_a_id;
    public int body_b_id;
    public SerializableVector3 anchorOffset1;
    public SerializableVector3 anchorOffset2;
    public float maxDistance;
    public RopeType ropeType;
    public SerializableVector3 p_a;
    public SerializableVector3 p_b;
}

[Serializable]
public class LogicPartReference {
    public int PartId;
    public SerializableVector2 AnchoredPosition;
}

[Serializable]
public class LogicAndOrReference {
    public int LogicId;
    public SerializableVector2 AnchoredPosition;
    public int Type;
    public bool IsOn = true;
}

[Serializable]
public class LogicConnection {
    public int OutputPartID;
    public int OutputID;
    public int InputPartID;
    public int InputID;
    public LogicConnectionType ConnectionType;
    public bool SendOn;
}

[Serializable]
public class LogicData {
    public LogicPartReference[] PartReferences = new LogicPartReference[0];
    public LogicAndOrReference[] AndOrReferences = new LogicAndOrReference[0];
    public LogicConnection[] Connections = new LogicConnection[0];
}

[Serializable]
public class WorldData {
    public int environmentDataId;
    public float zoom;
    public SerializableVector2 cameraLocation;
    public int FollowingID;
    public PartData[] partsData = new PartData[0];
    public JointData[] jointsData = new JointData[0];
    public RopeData[] ropesData = new RopeData[0];
    public LogicData logicData;
    public int GlobalProjectID;
    public int VersionNumber;
}
